// Whole-number and decimal text, case and file-name helpers, checked integer division.
#include "SysUtils.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <sys/stat.h>
#include <thread>

// Builds the user-facing message that StrToInt and StrToFloat put in EConvertError, with S between
// corner brackets so blanks or stray characters in it stay visible.
AnsiString NotANumberText(const AnsiString& S) {
    return "「" + S + "」は数として読めません。半角の数字で入力してください。";
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives the value 0 to 15 of a hex digit in either case, or -1 for any other character, which
// TryStrToInt takes as "not a number".
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// ASCII letters only: bytes at or above 0x80 pass through unchanged, so a UTF-8 sequence is never
// altered by a case change.
char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Always the C locale, so a user's LC_NUMERIC never changes what '.' means.
locale_t CLocale() {
    // Created once, on the first call, and kept for the life of the process; C++ makes that first
    // initialisation happen once even with several threads.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

} // namespace

AnsiString IntToStr(long long Value) {
    return std::to_string(Value);
}

// Only ' ' counts as a leading blank and trailing blanks are refused, so "12 " fails. The sign
// comes before any hex marker: "-$10" gives -16. Empty or prefix-only text such as "", "-" or "$"
// reaches i == n and fails without touching Value.
bool TryStrToInt(const AnsiString& S, int& Value) {
    size_t i = 0;
    const size_t n = S.size();
    while (i < n && S[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (S[i] == '-' || S[i] == '+')) negative = S[i++] == '-';
    bool hex = false;
    if (i < n && (S[i] == '$' || S[i] == 'x' || S[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == n) return false;
    // Accumulating in 64 bits and checking after each digit means the value can pass the limit by
    // one digit's worth at most and never wraps: "2147483648" fails at its last digit.
    uint64_t acc = 0;
    for (; i < n; ++i) {
        const int d = hex ? HexValue(S[i]) : (IsDigit(S[i]) ? S[i] - '0' : -1);
        if (d < 0) return false;
        acc = acc * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        // Hex spans the 32 bits unsigned ("$FFFFFFFF" is -1); decimal must fit the signed range.
        const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
        if (acc > limit) return false;
    }
    uint32_t bits = static_cast<uint32_t>(acc);
    // Negating in unsigned arithmetic handles the one extreme without signed overflow:
    // "-2147483648" gives acc 0x80000000, which negates to itself and reads back as INT_MIN.
    if (negative) bits = 0u - bits;
    Value = static_cast<int32_t>(bits);
    return true;
}

int StrToInt(const AnsiString& S) {
    int v = 0;
    if (!TryStrToInt(S, v)) throw EConvertError(NotANumberText(S));
    return v;
}

int StrToIntDef(const AnsiString& S, int Default) {
    int v = 0;
    return TryStrToInt(S, v) ? v : Default;
}

// Only spaces are trimmed, at both ends. The scan accepts "5.", ".5" and "1e3" but not ".", "1e"
// or "1,5"; counting mantissa digits on both sides of the point is what refuses a lone ".".
bool TryStrToFloat(const AnsiString& S, double& Value) {
    size_t b = 0, e = S.size();
    while (b < e && S[b] == ' ')
        ++b;
    while (e > b && S[e - 1] == ' ')
        --e;
    size_t i = b;
    if (i < e && (S[i] == '+' || S[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    while (i < e && IsDigit(S[i]))
        ++i, ++mantissaDigits;
    if (i < e && S[i] == '.') {
        ++i;
        while (i < e && IsDigit(S[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < e && (S[i] == 'e' || S[i] == 'E')) {
        ++i;
        if (i < e && (S[i] == '+' || S[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < e && IsDigit(S[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != e) return false;
    // The text is now known to be plain decimal, so strtod cannot stray into hex, inf or nan.
    const std::string text = S.substr(b, e - b);
    errno = 0;
    const double v = strtod_l(text.c_str(), nullptr, CLocale());
    // A value beyond the double range, such as "1e400", comes back as infinity and is refused; a
    // tiny one such as "1e-400" is finite and kept.
    if (!std::isfinite(v)) return false;
    Value = v;
    return true;
}

double StrToFloat(const AnsiString& S) {
    double v = 0;
    if (!TryStrToFloat(S, v)) throw EConvertError(NotANumberText(S));
    return v;
}

double StrToFloatDef(const AnsiString& S, double Default) {
    double v = 0;
    return TryStrToFloat(S, v) ? v : Default;
}

// Digits only pads with leading zeros and never cuts: IntToHex(255, 1) is "FF" and IntToHex(255,
// 4) is "00FF". -1 gives "FFFFFFFF"; a value below INT32_MIN shows all 64 bits.
AnsiString IntToHex(long long Value, int Digits) {
    // A negative int shows its 32-bit pattern (colours are 32-bit values).
    const uint64_t bits =
        (Value < 0 && Value >= INT32_MIN) ? static_cast<uint32_t>(Value) : static_cast<uint64_t>(Value);
    static const char hexDigits[] = "0123456789ABCDEF";
    AnsiString out;
    uint64_t v = bits;
    do {
        out.insert(out.begin(), hexDigits[v & 15]);
        v >>= 4;
    } while (v != 0);
    if (static_cast<int>(out.size()) < Digits) out.insert(0, static_cast<size_t>(Digits) - out.size(), '0');
    return out;
}

AnsiString LowerCase(const AnsiString& S) {
    AnsiString r = S;
    for (char& c : r)
        c = ToLowerAscii(c);
    return r;
}

AnsiString UpperCase(const AnsiString& S) {
    AnsiString r = S;
    for (char& c : r)
        c = ToUpperAscii(c);
    return r;
}

AnsiString Trim(const AnsiString& S) {
    // Blanks and control characters; bytes of multi-byte characters are all >= 0x80.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t b = 0, e = S.size();
    while (b < e && blank(S[b]))
        ++b;
    while (e > b && blank(S[e - 1]))
        --e;
    return S.substr(b, e - b);
}

bool SameText(const AnsiString& A, const AnsiString& B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (ToLowerAscii(A[i]) != ToLowerAscii(B[i])) return false;
    return true;
}

// Looking for '.' and '/' together keeps a dot in a directory name out of the result: "a.d/name"
// gives "", "a.tar.gz" gives ".gz", and ".bashrc" is wholly extension.
AnsiString ExtractFileExt(const AnsiString& FileName) {
    const size_t p = FileName.find_last_of("./");
    if (p == AnsiString::npos || FileName[p] != '.') return "";
    return FileName.substr(p);
}

AnsiString ExtractFilePath(const AnsiString& FileName) {
    const size_t p = FileName.rfind('/');
    return p == AnsiString::npos ? AnsiString() : FileName.substr(0, p + 1);
}

AnsiString ExtractFileName(const AnsiString& FileName) {
    const size_t p = FileName.rfind('/');
    return p == AnsiString::npos ? FileName : FileName.substr(p + 1);
}

bool FileExists(const AnsiString& FileName) {
    struct stat st {};
    // Directories count as absent, and a failing stat, for a missing or unreachable path, also
    // gives false.
    return !FileName.empty() && ::stat(FileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The quotient truncates toward zero as C++ division does: IntDiv(-7, 2) is -3.
int IntDiv(int a, int b) {
    if (b == 0) throw EDivByZero("Division by zero");
    if (a == INT_MIN && b == -1) throw EIntOverflow("Integer overflow");
    return a / b;
}

// The result carries the sign of a, as C++ % does: IntMod(-7, 2) is -1.
int IntMod(int a, int b) {
    if (b == 0) throw EDivByZero("Division by zero");
    if (b == -1) return 0; // INT_MIN % -1 would fault on x86
    return a % b;
}

void Sleep(unsigned Milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}
