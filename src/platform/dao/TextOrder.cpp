#include "platform/dao/TextOrder.h"

#include <sqlite3.h>

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace dao {

namespace {

// The collator, on a locale of its own rather than the machine's: the C and
// POSIX locales order text by code point, and the order must not hang on the
// account that runs the program. US English uses Unicode's common order.
//
// Texts wholly in ASCII, nearly every text a pack keeps, are compared without
// the collator: each ASCII character has one weight in the collator's order
// (learnt from the collator itself, so the two cannot disagree), control
// characters none, and case-insensitively the collator compares such texts
// weight by weight.
struct Order {
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    quint8 weight[128] = {}; // 0: not counted

    Order()
    {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        collator.setIgnorePunctuation(false);
        // A character not counted leaves a text as it was ("a" is no empty
        // text: QCollator takes an empty one as less than any other).
        std::vector<char16_t> counted;
        for (char16_t c = 0; c < 128; ++c) {
            const char16_t withIt[] = {u'a', c};
            if (collator.compare(QStringView(withIt, 2), QStringView(withIt, 1)) != 0)
                counted.push_back(c);
        }
        auto cmp = [this](char16_t a, char16_t b) {
            return collator.compare(QStringView(&a, 1), QStringView(&b, 1));
        };
        std::stable_sort(counted.begin(), counted.end(), [&](char16_t a, char16_t b) { return cmp(a, b) < 0; });
        quint8 w = 0;
        for (size_t i = 0; i < counted.size(); ++i) {
            if (i == 0 || cmp(counted[i - 1], counted[i]) != 0)
                ++w;
            weight[counted[i]] = w;
        }
    }

    int compareAscii(const unsigned char* a, int an, const unsigned char* b, int bn) const
    {
        int i = 0, j = 0;
        for (;;) {
            while (i < an && weight[a[i]] == 0)
                ++i;
            while (j < bn && weight[b[j]] == 0)
                ++j;
            if (i == an || j == bn)
                return (i == an ? 0 : 1) - (j == bn ? 0 : 1);
            if (const int d = int(weight[a[i]]) - int(weight[b[j]]))
                return d;
            ++i;
            ++j;
        }
    }
};

const Order& order()
{
    static const Order o;
    return o;
}

bool isAscii(const unsigned char* p, int n)
{
    unsigned char any = 0;
    for (int i = 0; i < n; ++i)
        any |= p[i];
    return any < 0x80;
}

int collate(void*, int an, const void* a, int bn, const void* b)
{
    return compareTextUtf8(static_cast<const char*>(a), an, static_cast<const char*>(b), bn);
}

} // namespace

void addTextOrder(sqlite3* db)
{
    order(); // learnt before the first statement needs it
    sqlite3_create_collation_v2(db, kTextOrder, SQLITE_UTF8, nullptr, collate, nullptr);
}

int compareText(QStringView a, QStringView b)
{
    return order().collator.compare(a, b);
}

int compareTextUtf8(const char* a, int aLength, const char* b, int bLength)
{
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    const Order& o = order();
    if (aLength == 0 || bLength == 0) // as the collator has it: the empty text before any other
        return int(aLength > 0) - int(bLength > 0);
    if (isAscii(ua, aLength) && isAscii(ub, bLength))
        return o.compareAscii(ua, aLength, ub, bLength);
    // A malformed byte stands as U+FFFD.
    return o.collator.compare(QString::fromUtf8(a, aLength), QString::fromUtf8(b, bLength));
}

} // namespace dao

namespace dao {

namespace {

struct Token {
    int begin = 0;
    int end = 0;
    int depth = 0;   // parentheses around it; those of a parenthesis itself are outside it
    QChar punct;     // a character standing alone, or null
    QString word;    // upper case; empty when not a word
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

std::vector<Token> tokens(const QString& s)
{
    std::vector<Token> out;
    int depth = 0;
    const int n = int(s.size());
    for (int i = 0; i < n;) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int close = int(s.indexOf(QStringLiteral("*/"), i + 2));
            i = close < 0 ? n : close + 2;
            continue;
        }
        Token t;
        t.begin = i;
        t.depth = depth;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (s[j] == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && s[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = std::min(j + 1, n);
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(s[j]))
                ++j;
            t.word = s.mid(i, j - i).toUpper();
            i = j;
        } else {
            t.punct = c;
            if (c == QLatin1Char(')'))
                t.depth = --depth;
            else if (c == QLatin1Char('('))
                ++depth;
            ++i;
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

// Words that end an ORDER BY list at its own level.
bool endsOrderList(const Token& t)
{
    static const QStringList words{QStringLiteral("LIMIT"), QStringLiteral("OFFSET"), QStringLiteral("ROWS"),
                                   QStringLiteral("RANGE"), QStringLiteral("GROUPS"), QStringLiteral("UNION"),
                                   QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("WINDOW")};
    if (!t.punct.isNull())
        return t.punct == QLatin1Char(',') || t.punct == QLatin1Char(';') || t.punct == QLatin1Char(')');
    return words.contains(t.word);
}

} // namespace

QString withTextOrder(const QString& sql)
{
    const std::vector<Token> tk = tokens(sql);
    const size_t n = tk.size();
    std::vector<int> at; // where the collation goes, in the text's order
    for (size_t i = 0; i + 1 < n; ++i) {
        if (tk[i].word != QLatin1String("ORDER") || tk[i + 1].word != QLatin1String("BY"))
            continue;
        const int depth = tk[i].depth;
        size_t k = i + 2;
        for (;;) {
            const size_t first = k;
            bool named = false;
            while (k < n && tk[k].depth >= depth && !(tk[k].depth == depth && endsOrderList(tk[k]))) {
                named = named || (tk[k].depth == depth && tk[k].word == QLatin1String("COLLATE"));
                ++k;
            }
            // The term is tk[first, k): its expression, then ASC or DESC, then NULLS FIRST or LAST.
            size_t last = k;
            if (last >= first + 2 && (tk[last - 1].word == QLatin1String("FIRST") || tk[last - 1].word == QLatin1String("LAST"))
                && tk[last - 2].word == QLatin1String("NULLS"))
                last -= 2;
            if (last > first && (tk[last - 1].word == QLatin1String("ASC") || tk[last - 1].word == QLatin1String("DESC")))
                last -= 1;
            if (!named && last > first)
                at.push_back(tk[last - 1].end);
            if (k < n && tk[k].depth == depth && tk[k].punct == QLatin1Char(',')) {
                ++k;
                continue;
            }
            break;
        }
        i = k > i ? k - 1 : i;
    }
    if (at.empty())
        return sql;
    std::sort(at.begin(), at.end());
    const QString name = QStringLiteral(" COLLATE ") + QLatin1String(kTextOrder);
    QString out;
    out.reserve(sql.size() + qsizetype(at.size()) * name.size());
    int from = 0;
    for (int p : at) {
        out += QStringView(sql).mid(from, p - from);
        out += name;
        from = p;
    }
    out += QStringView(sql).mid(from);
    return out;
}

} // namespace dao
