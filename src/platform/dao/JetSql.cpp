// Jet SQL as the program writes it, turned into SQLite's own SQL:
//  - "double-quoted" texts become 'single-quoted' texts;
//  - #date# literals become ISO date texts;
//  - & joins texts (||);
//  - IsNull(x) becomes (x IS NULL);
//  - [bracketed] names, IIf, Like, True and False are SQLite's own already.
#include "platform/DateText.h"
#include "platform/dao/DaoImpl.h"

namespace dao {

namespace {

const QString kSource = QStringLiteral("DAO.Database");

// Identifiers start with a letter or an underscore and go on with letters, digits or underscores,
// so a word that starts with a digit is copied a character at a time by translate.
bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Doubles each single quote and wraps the text in single quotes, e.g. it's becomes 'it''s'.
QString quoteText(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Keeps only a reference to the SQL text, so the text must outlive the Translator; translateJetSql
// builds one for each call and drops it at once.
class Translator {
public:
    explicit Translator(const QString& sql) : s(sql) {}

    QString run()
    {
        QString out = translate(0, s.size());
        return out;
    }

private:
    const QString& s;

    [[noreturn]] void syntax() const
    {
        raise(err::SyntaxError, kSource, QStringLiteral("Syntax error in query expression '%1'.").arg(s));
    }

    // Index just past the closing quote of a quoted part starting at i.
    int skipQuoted(int i, QChar close) const
    {
        int j = i + 1;
        while (j < s.size()) {
            if (s[j] == close) {
                if (close != QLatin1Char(']') && j + 1 < s.size() && s[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        syntax();
    }

    // Index of the parenthesis that closes the one at `open`.
    int matchParen(int open, int end) const
    {
        int depth = 0;
        for (int i = open; i < end;) {
            const QChar c = s[i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                i = skipQuoted(i, c);
                continue;
            }
            if (c == QLatin1Char('[')) {
                i = skipQuoted(i, QLatin1Char(']'));
                continue;
            }
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && --depth == 0)
                return i;
            ++i;
        }
        syntax();
    }

    // Translates the range [begin, end) of the text and calls itself on the argument of IsNull, so
    // IsNull inside IsNull is turned too. Single-quoted texts and bracketed names are copied as
    // they stand.
    QString translate(int begin, int end)
    {
        QString out;
        out.reserve(end - begin + 16);
        int i = begin;
        while (i < end) {
            const QChar c = s[i];
            if (c == QLatin1Char('\'')) {
                const int j = skipQuoted(i, c);
                out += s.mid(i, j - i);
                i = j;
            } else if (c == QLatin1Char('"')) {
                // The inner text is unescaped and then quoted again, e.g. "say ""hi""" becomes
                // 'say "hi"', and a single quote inside it is doubled by quoteText.
                const int j = skipQuoted(i, c);
                QString inner = s.mid(i + 1, j - i - 2);
                inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
                out += quoteText(inner);
                i = j;
            } else if (c == QLatin1Char('[')) {
                const int j = skipQuoted(i, QLatin1Char(']'));
                out += s.mid(i, j - i);
                i = j;
            } else if (c == QLatin1Char('#')) {
                // The closing '#' must lie inside this range, and the text between the two must
                // parse as a date, or a syntax error is raised.
                const int j = s.indexOf(QLatin1Char('#'), i + 1);
                if (j < 0 || j >= end)
                    syntax();
                const QDateTime dt = parseDateTimeText(s.mid(i + 1, j - i - 1));
                if (!dt.isValid())
                    syntax();
                out += quoteText(isoDateText(dt));
                i = j + 1;
            } else if (c == QLatin1Char('&')) {
                out += QStringLiteral(" || ");
                ++i;
            } else if (isIdentStart(c)) {
                int j = i;
                while (j < end && isIdentChar(s[j]))
                    ++j;
                const QString word = s.mid(i, j - i);
                int k = j;
                while (k < end && s[k].isSpace())
                    ++k;
                if (word.compare(QLatin1String("IsNull"), Qt::CaseInsensitive) == 0 && k < end
                    && s[k] == QLatin1Char('(')) {
                    const int close = matchParen(k, end);
                    out += QStringLiteral("((") + translate(k + 1, close) + QStringLiteral(") IS NULL)");
                    i = close + 1;
                } else {
                    out += word;
                    i = j;
                }
            } else {
                out += c;
                ++i;
            }
        }
        return out;
    }
};

} // namespace

QString translateJetSql(const QString& jetSql)
{
    return Translator(jetSql).run();
}

// Compiles a Like pattern into tokens; every Set token names its slice of the shared `ranges` list
// by `first` and `count`. Characters and range ends are case-folded, so matching ignores case.
LikePattern::LikePattern(const QString& p)
{
    for (int pi = 0; pi < p.size();) {
        const QChar pc = p[pi];
        Token t;
        if (pc == QLatin1Char('*')) {
            // A run of stars is one star.
            while (pi < p.size() && p[pi] == QLatin1Char('*'))
                ++pi;
            t.kind = Token::Star;
            tokens.push_back(t);
            continue;
        }
        if (pc == QLatin1Char('?')) {
            t.kind = Token::Any;
            ++pi;
        } else if (pc == QLatin1Char('#')) {
            t.kind = Token::Digit;
            ++pi;
        } else if (pc == QLatin1Char('[') && p.indexOf(QLatin1Char(']'), pi + 1) >= 0) {
            const int close = p.indexOf(QLatin1Char(']'), pi + 1);
            int k = pi + 1;
            t.kind = Token::Set;
            if (k < close && p[k] == QLatin1Char('!')) {
                t.negate = true;
                ++k;
            }
            t.first = int(ranges.size());
            for (; k < close; ++k) {
                // A range needs a character after '-' before ']': "[a-]" gives 'a' and '-' as two
                // single characters. An empty set "[]" matches nothing, and "[!]" matches any
                // character.
                if (k + 2 < close && p[k + 1] == QLatin1Char('-')) {
                    ranges.push_back({p[k].toCaseFolded(), p[k + 2].toCaseFolded()});
                    k += 2;
                } else {
                    ranges.push_back({p[k].toCaseFolded(), p[k].toCaseFolded()});
                }
            }
            t.count = int(ranges.size()) - t.first;
            pi = close + 1;
        } else {
            // Any other character stands for itself, an unclosed bracket too.
            t.kind = Token::Char;
            t.c = pc.toCaseFolded();
            ++pi;
        }
        tokens.push_back(t);
    }
}

// Star is never matched here (matches handles it), so it falls to false. Digit tests the character
// as written; Char and Set compare the folded one.
bool LikePattern::matchesChar(const Token& t, QChar folded, QChar original) const
{
    switch (t.kind) {
    case Token::Any:
        return true;
    case Token::Digit:
        return original.isDigit();
    case Token::Char:
        return t.c == folded;
    case Token::Set: {
        bool hit = false;
        for (int k = t.first; k < t.first + t.count && !hit; ++k)
            hit = folded >= ranges[size_t(k)].lo && folded <= ranges[size_t(k)].hi;
        return hit != t.negate;
    }
    default:
        return false;
    }
}

// now[j] is set when the text read so far can have matched the first j tokens. E.g. "a*" against
// "ab": after 'a', next[1] is set and the star closes it to next[2]; the star then takes 'b', and
// now[2] ends the match as true. An empty pattern matches only an empty text.
bool LikePattern::matches(const QString& value) const
{
    // Walks the text once, keeping every pattern position the text read so far
    // can have reached: the text's length times the pattern's, whatever the
    // pattern, with no going back.
    const size_t m = tokens.size();
    std::vector<char> now(m + 1, 0), next(m + 1, 0);
    auto close = [&](std::vector<char>& reach) {
        // A star may match nothing.
        for (size_t j = 0; j < m; ++j)
            if (reach[j] && tokens[j].kind == Token::Star)
                reach[j + 1] = 1;
    };
    now[0] = 1;
    close(now);
    for (const QChar vc : value) {
        const QChar folded = vc.toCaseFolded();
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (size_t j = 0; j < m; ++j) {
            if (tokens[j].kind == Token::Star) {
                // A star that has been reached takes this character too.
                if (now[j + 1])
                    next[j + 1] = any = 1;
            } else if (now[j] && matchesChar(tokens[j], folded, vc)) {
                next[j + 1] = any = 1;
            }
        }
        if (!any)
            return false;
        close(next);
        now.swap(next);
    }
    return now[m] != 0;
}

// The pattern is compiled again on each call; a LikePattern built once can test many values.
bool jetLike(const QString& pattern, const QString& value)
{
    return LikePattern(pattern).matches(value);
}

} // namespace dao
