#include "EmphasisStore.h"

#include "shell/DatabaseAccess.h"

using namespace dbaccess;

namespace emphasis {
namespace {

int DeleteRow(TForm1* f, int Number) {
    f->SqlText = "delete from MultiLine_individual where no=" + IntToStr(Number);
    return Execute(f);
}

int InsertRow(TForm1* f, const TEmphasisRow& Row) {
    f->SqlText = "insert into MultiLine_individual(no,color,size,type) values(?,?,?,?);";
    sqlite3_stmt* stmt = nullptr;
    int rc =
        f->DbHandle ? sqlite3_prepare_v2(f->DbHandle, f->SqlText.c_str(), -1, &stmt, nullptr) : SQLITE_MISUSE;
    if (stmt) {
        sqlite3_bind_int(stmt, 1, Row.No);
        sqlite3_bind_int(stmt, 2, static_cast<int>(Row.Color));
        sqlite3_bind_double(stmt, 3, Row.Size);
        sqlite3_bind_int(stmt, 4, Row.Type);
        rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The statements of Body in one transaction, all or nothing; SQLite's result of the whole.
template <class F> int InTransaction(TForm1* f, F Body) {
    f->SqlText = "begin immediate";
    int rc = Execute(f);
    if (rc != SQLITE_OK) return rc;
    return EndTransaction(f, Body());
}

// Tells the user that the change was not stored. A fault of the file itself is reported once by
// the database's own box, which says what follows; every other refusal is said here.
void Refuse(TForm1* f, int rc, const AnsiString& What) {
    const bool reportedBefore = f->DbReported;
    if (!f->DatabaseResult(rc) && !reportedBefore) return;
    ShowMessage(What + "\n" + f->DbFile + "\n" + Cause(rc, f->DbFile) +
                (Busy(rc) ? "\n\nしばらくしてから、もう一度やり直してください。" : AnsiString()));
}

void List(TForm1* f, int Number) {
    const AnsiString item = IntToStr(Number);
    if (f->ListBox1->IndexOfItem(item) < 0) f->ListBox1->AddItem(item);
}

void Unlist(TForm1* f, int Number) {
    const int i = f->ListBox1->IndexOfItem(IntToStr(Number));
    if (i >= 0) f->ListBox1->DeleteItem(i);
}

} // namespace

bool Insert(TForm1* f, const TEmphasisRow& Row) {
    const int rc = InsertRow(f, Row);
    // A number that has a row keeps it: the insert is refused on the key, as expected.
    if (rc != SQLITE_OK && (rc & 0xFF) != SQLITE_CONSTRAINT) {
        Refuse(f, rc, IntToStr(Row.No) + "本目の強調を保存できませんでした。");
        return false;
    }
    if (rc == SQLITE_OK) f->EmphasisRows.Put(Row);
    List(f, Row.No);
    return true;
}

bool Delete(TForm1* f, const std::vector<int>& Numbers) {
    const int rc = InTransaction(f, [&] {
        for (int n : Numbers)
            if (const int r = DeleteRow(f, n); r != SQLITE_OK) return r;
        return SQLITE_OK;
    });
    if (rc != SQLITE_OK) {
        Refuse(f, rc, "行ごとの強調を削除できませんでした。");
        return false;
    }
    for (int n : Numbers) {
        f->EmphasisRows.Remove(n);
        Unlist(f, n);
    }
    return true;
}

bool Replace(TForm1* f, const int* Current, const TEmphasisRow& Row) {
    const int rc = InTransaction(f, [&] {
        int r = Current ? DeleteRow(f, *Current) : SQLITE_OK;
        if (r == SQLITE_OK) r = DeleteRow(f, Row.No);
        return r == SQLITE_OK ? InsertRow(f, Row) : r;
    });
    if (rc != SQLITE_OK) {
        Refuse(f, rc, IntToStr(Row.No) + "本目の強調を保存できませんでした。");
        return false;
    }
    if (Current) {
        f->EmphasisRows.Remove(*Current);
        Unlist(f, *Current);
    }
    f->EmphasisRows.Put(Row);
    List(f, Row.No);
    return true;
}

} // namespace emphasis
