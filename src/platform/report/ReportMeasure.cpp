// Measuring and breaking text for the page model (TextMeasure of ReportEngine.h).
#include "platform/report/ReportEngine.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace report {

namespace {
// The reference resolution: high enough that no outline is rounded to a
// visible pixel grid.
constexpr int kReferenceDpi = 1200;

// How far a width summed from the pieces of a line may stray from the width
// of the whole line before the line is measured itself.
constexpr double kEstimateSlack = 0.5;

bool isNoBreakSpace(QChar c)
{
    return c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2007);
}

// Where a line of a paragraph may end: a position p such that the line
// holds the text before p (its trailing blanks dropped) and the next line
// begins at p. `ordinary` holds the places of the Unicode line-breaking
// rules, with our own: a hyphen-minus breaks only between letters (not in
// 925-9123, 44039-1234 or 1-A), and an e-mail address also after "@" and
// ".". `noBreak` holds the places after no-break spaces, where a line ends
// only when a word would otherwise be cut. Both ascend; the paragraph's end
// is the last ordinary place.
struct BreakPlaces {
    std::vector<int> ordinary;
    std::vector<int> noBreak;
};

BreakPlaces breakPlaces(const QString& para)
{
    const int n = int(para.size());
    std::vector<char> at(size_t(n) + 1, 0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, para);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        at[size_t(p)] = 1;
    for (int i = 0; i + 1 < n; ++i)
        if (para[i] == QLatin1Char('-') && !(i > 0 && para[i - 1].isLetter() && para[i + 1].isLetter()))
            at[size_t(i) + 1] = 0;
    // E-mail addresses: runs without blanks that hold an "@".
    for (int s = 0; s < n;) {
        if (para[s].isSpace()) {
            ++s;
            continue;
        }
        int e = s;
        bool address = false;
        for (; e < n && !para[e].isSpace(); ++e)
            address = address || para[e] == QLatin1Char('@');
        if (address)
            for (int i = s + 1; i + 1 < e; ++i)
                if ((para[i] == QLatin1Char('@') || para[i] == QLatin1Char('.')) && !at[size_t(i)])
                    at[size_t(i) + 1] = 1;
        s = e;
    }
    at[size_t(n)] = 1;
    BreakPlaces places;
    for (int p = 1; p <= n; ++p) {
        if (at[size_t(p)])
            places.ordinary.push_back(p);
        else if (isNoBreakSpace(para[p - 1]) && (p == n || !isNoBreakSpace(para[p])))
            places.noBreak.push_back(p);
    }
    return places;
}

// The places between whole characters (grapheme clusters: a letter with
// its accents, a pair of UTF-16 units, an emoji sequence), after the first
// and up to the end of `text`, ascending. A line or an elided text is cut
// only there.
std::vector<int> characterEnds(const QString& text)
{
    std::vector<int> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        ends.push_back(int(p));
    return ends;
}

// The last of the indices lo..hi at which `fits` holds, where lo is taken
// to fit without asking. The search starts at `guess` and widens its steps
// from there, so it asks about twice the logarithm of how far the guess is
// off, and only once or twice when the guess is right.
template <class Fits>
int lastFitting(int lo, int hi, int guess, Fits fits)
{
    int good = lo;
    int bad = hi + 1; // the first index known not to fit
    guess = std::clamp(guess, lo, hi);
    if (guess > lo)
        (fits(guess) ? good : bad) = guess;
    if (bad > hi) {
        for (int step = 1; good < hi; step *= 2) {
            const int probe = std::min(good + step, hi);
            if (!fits(probe)) {
                bad = probe;
                break;
            }
            good = probe;
        }
        if (bad > hi)
            return good;
    } else {
        for (int step = 1; bad - good > 1; step *= 2) {
            const int probe = std::max(bad - step, good + 1);
            if (fits(probe)) {
                good = probe;
                break;
            }
            bad = probe;
        }
    }
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}
} // namespace

struct TextMeasure::Impl {
    QImage device{1, 1, QImage::Format_RGB32};
    std::vector<std::unique_ptr<QFontMetricsF>> metrics;
    double scale = 72.0 / kReferenceDpi;
    mutable QHash<QString, double> widths[6];
    mutable QHash<char16_t, double> advances[6];

    const QFontMetricsF& of(FontRole role) const { return *metrics[size_t(role)]; }
    // The advance of one character alone.
    double advance(QChar c, FontRole role) const;
};

double TextMeasure::Impl::advance(QChar c, FontRole role) const
{
    auto& cache = advances[int(role)];
    const auto it = cache.constFind(c.unicode());
    if (it != cache.cend())
        return *it;
    const double w = of(role).horizontalAdvance(c) * scale;
    cache.insert(c.unicode(), w);
    return w;
}

TextMeasure::TextMeasure(const QString& family, double size) : d(std::make_unique<Impl>())
{
    const int dpm = qRound(kReferenceDpi / 0.0254);
    d->device.setDotsPerMeterX(dpm);
    d->device.setDotsPerMeterY(dpm);
    for (FontRole role : {FontRole::Body, FontRole::Bold, FontRole::Caption, FontRole::Title, FontRole::Heading,
                          FontRole::Small})
        d->metrics.push_back(std::make_unique<QFontMetricsF>(fontFor(family, size, role), &d->device));
}

TextMeasure::~TextMeasure() = default;

double TextMeasure::width(const QString& text, FontRole role) const
{
    auto& cache = d->widths[int(role)];
    const auto it = cache.constFind(text);
    if (it != cache.cend())
        return *it;
    const double w = d->of(role).horizontalAdvance(text) * d->scale;
    if (cache.size() < 20000)
        cache.insert(text, w);
    return w;
}

double TextMeasure::lineHeight(FontRole role) const
{
    return d->of(role).lineSpacing() * d->scale;
}

QString TextMeasure::elide(const QString& text, double width, FontRole role) const
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (this->width(line, role) <= width)
        return line;
    const QString dots = QStringLiteral("...");
    // As many whole characters as leave room for the dots: first guessed
    // from the summed advances of single characters, then settled by
    // measuring.
    const std::vector<int> ends = characterEnds(line);
    auto kept = [&](int count) { return line.left(count > 0 ? ends[size_t(count) - 1] : 0); };
    const double room = width - this->width(dots, role);
    int guess = 0;
    for (double x = 0; guess < int(ends.size()); ++guess) {
        for (int i = guess > 0 ? ends[size_t(guess) - 1] : 0; i < ends[size_t(guess)]; ++i)
            x += d->advance(line[i], role);
        if (x > room)
            break;
    }
    const int count = lastFitting(0, int(ends.size()), guess,
                                  [&](int c) { return this->width(kept(c) + dots, role) <= width; });
    return kept(count) + dots;
}

// One paragraph wider than `width`. The lines are found greedily, each as
// long as it can be: the farthest ordinary place where it may end; when
// none fits, the farthest place after a no-break space; when none of those
// fits either, the word is cut after the most whole characters that fit (at
// least one). The text is measured once in pieces, as it is printed:
// between the places where a line may end and where blanks begin or end,
// so that a word joined or shaped as a whole (Arabic, an emoji sequence) is
// measured as a whole. Every place is first guessed from the summed widths
// of the pieces and then settled by measuring the line itself, so each
// character is measured a few times and the time grows with the text.
void TextMeasure::wrapParagraph(const QString& para, double width, FontRole role, QStringList& out) const
{
    const int n = int(para.size());
    const BreakPlaces places = breakPlaces(para);
    const std::vector<int> ends = characterEnds(para);

    // The end of a line that ends at place p: p with the blanks before it
    // dropped.
    std::vector<int> trimmed(size_t(n) + 1, 0);
    for (int p = 1; p <= n; ++p)
        trimmed[size_t(p)] = para[p - 1].isSpace() ? trimmed[size_t(p) - 1] : p;
    auto lineEnd = [&](int s, int p) { return std::max(s, trimmed[size_t(p)]); };

    // The pieces, and the estimated x of every position: exact between
    // pieces, spread over a piece in proportion to the advances of its
    // single characters.
    std::vector<char> between(size_t(n) + 1, 0);
    between[0] = between[size_t(n)] = 1;
    for (const std::vector<int>* list : {&places.ordinary, &places.noBreak})
        for (int p : *list)
            between[size_t(p)] = 1;
    for (int i = 1; i < n; ++i)
        if (para[i - 1].isSpace() != para[i].isSpace())
            between[size_t(i)] = 1;
    std::vector<double> summed(size_t(n) + 1, 0);
    std::vector<double> x(size_t(n) + 1, 0);
    std::vector<int> pieceEnd(size_t(n) + 1, n);
    for (int a = 0, i = 1; i <= n; ++i) {
        summed[size_t(i)] = summed[size_t(i) - 1] + d->advance(para[i - 1], role);
        if (!between[size_t(i)])
            continue;
        const double printed = this->width(para.mid(a, i - a), role);
        const double sum = summed[size_t(i)] - summed[size_t(a)];
        const double scale = sum > 0 ? printed / sum : 0;
        for (int j = a + 1; j < i; ++j)
            x[size_t(j)] = x[size_t(a)] + (summed[size_t(j)] - summed[size_t(a)]) * scale;
        x[size_t(i)] = x[size_t(a)] + printed;
        std::fill(pieceEnd.begin() + a, pieceEnd.begin() + i, i);
        a = i;
    }

    auto fits = [&](int s, int e) { return this->width(para.mid(s, e - s), role) <= width; };
    // The end of the line from s cut after the most whole characters up to
    // `limit` that fit, at least one.
    auto cut = [&](int s, int limit) {
        const int lo = int(std::upper_bound(ends.begin(), ends.end(), s) - ends.begin());
        const int hi = std::max(lo, int(std::upper_bound(ends.begin(), ends.end(), limit) - ends.begin()) - 1);
        const int guess = int(std::upper_bound(ends.begin() + lo, ends.begin() + hi + 1, x[size_t(s)] + width,
                                               [&](double right, int e) { return x[size_t(e)] > right; })
                              - ends.begin())
                          - 1;
        return ends[size_t(lastFitting(lo, hi, guess, [&](int k) { return fits(s, ends[size_t(k)]); }))];
    };

    size_t nextOrdinary = 0;
    size_t nextNoBreak = 0;
    int s = 0;
    while (s < n) {
        while (nextOrdinary < places.ordinary.size() && places.ordinary[nextOrdinary] <= s)
            ++nextOrdinary;
        while (nextNoBreak < places.noBreak.size() && places.noBreak[nextNoBreak] <= s)
            ++nextNoBreak;
        // Where the line begins, as printed.
        double left = x[size_t(s)];
        if (!between[size_t(s)]) {
            // After a cut: the rest of the piece, cut again unless it fits.
            const int b = pieceEnd[size_t(s)];
            const int c = cut(s, b);
            if (c < b) {
                out.append(para.mid(s, c - s));
                s = c;
                continue;
            }
            left = x[size_t(b)] - this->width(para.mid(s, b - s), role);
        }
        // The estimated width of the line from s to e: the narrower of the
        // summed pieces and the summed single characters (a tab measured
        // alone is as wide as a whole tab stop).
        auto estimate = [&](int e) {
            return std::min(x[size_t(e)] - left, summed[size_t(e)] - summed[size_t(s)]);
        };
        // The last of `cand` (ascending, each beyond s) at which a line
        // from s may end, or -1. A place whose estimate is wider than the
        // line by more than the slack is taken not to fit unmeasured.
        auto farthest = [&](const std::vector<int>& cand, size_t from, size_t to) -> int {
            const auto begin = cand.begin();
            const int first = int(std::partition_point(begin + ptrdiff_t(from), begin + ptrdiff_t(to),
                                                       [&](int p) { return lineEnd(s, p) == s; })
                                  - begin);
            if (first >= int(to))
                return -1;
            const int guess = int(std::partition_point(begin + first, begin + ptrdiff_t(to),
                                                       [&](int p) { return estimate(lineEnd(s, p)) <= width; })
                                  - begin)
                              - 1;
            const int k = lastFitting(first - 1, int(to) - 1, guess, [&](int i) {
                const int e = lineEnd(s, cand[size_t(i)]);
                return estimate(e) <= width + kEstimateSlack && fits(s, e);
            });
            return k >= first ? cand[size_t(k)] : -1;
        };
        int p = farthest(places.ordinary, nextOrdinary, places.ordinary.size());
        if (p < 0) {
            // The word from s is wider than the line: its no-break spaces give way.
            const int wordEnd = places.ordinary[nextOrdinary];
            const size_t to = size_t(std::lower_bound(places.noBreak.begin() + ptrdiff_t(nextNoBreak),
                                                      places.noBreak.end(), wordEnd)
                                     - places.noBreak.begin());
            p = farthest(places.noBreak, nextNoBreak, to);
        }
        if (p < 0) {
            const int c = cut(s, n);
            out.append(para.mid(s, c - s));
            s = c;
            continue;
        }
        out.append(para.mid(s, lineEnd(s, p) - s));
        s = p;
    }
}

QStringList TextMeasure::wrap(const QString& text, double width, FontRole role) const
{
    QStringList out;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (this->width(para, role) <= width)
            out.append(para);
        else
            wrapParagraph(para, width, role, out);
    }
    return out;
}

} // namespace report
