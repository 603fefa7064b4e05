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

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString quoteText(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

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

namespace {

// Matches pattern[pi..] against value[vi..].
bool likeFrom(const QString& p, int pi, const QString& v, int vi)
{
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (pc == QLatin1Char('*')) {
            while (pi < p.size() && p[pi] == QLatin1Char('*'))
                ++pi;
            if (pi == p.size())
                return true;
            for (int k = vi; k <= v.size(); ++k)
                if (likeFrom(p, pi, v, k))
                    return true;
            return false;
        }
        if (vi >= v.size())
            return false;
        const QChar vc = v[vi];
        if (pc == QLatin1Char('?')) {
            ++pi;
        } else if (pc == QLatin1Char('#')) {
            if (!vc.isDigit())
                return false;
            ++pi;
        } else if (pc == QLatin1Char('[')) {
            const int close = p.indexOf(QLatin1Char(']'), pi + 1);
            if (close < 0) {
                // An unclosed bracket stands for itself.
                if (vc != pc)
                    return false;
                ++pi;
            } else {
                QString set = p.mid(pi + 1, close - pi - 1);
                bool negate = false;
                if (set.startsWith(QLatin1Char('!'))) {
                    negate = true;
                    set.remove(0, 1);
                }
                bool hit = false;
                const QChar fv = vc.toCaseFolded();
                for (int k = 0; k < set.size(); ++k) {
                    if (k + 2 < set.size() && set[k + 1] == QLatin1Char('-')) {
                        const QChar lo = set[k].toCaseFolded();
                        const QChar hi = set[k + 2].toCaseFolded();
                        if (fv >= lo && fv <= hi)
                            hit = true;
                        k += 2;
                    } else if (set[k].toCaseFolded() == fv) {
                        hit = true;
                    }
                }
                if (hit == negate)
                    return false;
                pi = close + 1;
            }
        } else {
            if (pc.toCaseFolded() != vc.toCaseFolded())
                return false;
            ++pi;
        }
        ++vi;
    }
    return vi == v.size();
}

} // namespace

bool jetLike(const QString& pattern, const QString& value)
{
    return likeFrom(pattern, 0, value, 0);
}

} // namespace dao
