// A list of a thousand items: adding, selecting and deleting them costs the window work in
// proportion to the items touched, counted as the selection model's select calls.
#include "test_controls_support.h"

#include <QItemSelectionModel>
#include <QListWidget>

#include <set>

namespace {

// Counts every selection write that reaches the window's selection model.
class CountingSelection : public QItemSelectionModel {
  public:
    using QItemSelectionModel::QItemSelectionModel;
    long calls = 0;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags) override {
        ++calls;
        QItemSelectionModel::select(index, flags);
    }
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags flags) override {
        ++calls;
        QItemSelectionModel::select(selection, flags);
    }
};

class LongList : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        list = new TListBox(host);
        list->SetParent(host);
        list->SetSorted(true);
        list->SetMultiSelect(true);
        widget = static_cast<QListWidget*>(list->Impl()->Widget());
        counter = new CountingSelection(widget->model(), widget);
        widget->setSelectionModel(counter);
    }
    std::set<int> WindowSelection() const {
        std::set<int> rows;
        for (const QModelIndex& i : widget->selectionModel()->selectedRows())
            rows.insert(i.row());
        return rows;
    }
    static constexpr int kItems = 1002;
    TListBox* list = nullptr;
    QListWidget* widget = nullptr;
    CountingSelection* counter = nullptr;
};

TEST_F(LongList, AddingAndDeletingAThousandSelectedItemsTouchesEachOnce) {
    for (int i = 1; i <= kItems; ++i)
        list->AddItem(std::to_string(i));
    EXPECT_LE(counter->calls, 3L * kItems);
    counter->calls = 0;
    for (int i = 0; i < kItems; ++i)
        list->SetSelected(i, true);
    for (int i = list->ItemCount() - 1; i >= 0; --i)
        if (list->Selected(i)) list->DeleteItem(i);
    EXPECT_EQ(list->ItemCount(), 0);
    // One write per selection change and per deletion, not one per item still listed.
    EXPECT_LE(counter->calls, 4L * kItems);
}

TEST_F(LongList, TheWindowShowsTheSelectionLeftAfterDeletions) {
    for (int i = 1; i <= kItems; ++i)
        list->AddItem(std::to_string(i));
    // Every third item selected, then every fifth deleted: runs of selected items split and join.
    for (int i = 0; i < kItems; i += 3)
        list->SetSelected(i, true);
    for (int i = list->ItemCount() - 1; i >= 0; i -= 5)
        list->DeleteItem(i);
    std::set<int> expected;
    for (int i = 0; i < list->ItemCount(); ++i)
        if (list->Selected(i)) expected.insert(i);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(WindowSelection(), expected);
    ASSERT_EQ(widget->count(), list->ItemCount());
    for (int i = 0; i < list->ItemCount(); ++i)
        ASSERT_EQ(widget->item(i)->text().toStdString(), list->Item(i)) << i;
}

} // namespace
