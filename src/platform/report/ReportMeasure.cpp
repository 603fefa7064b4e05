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

// How far a width summed from the advances of single characters may stray
// from the width of the whole run before the run is measured itself.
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

// A line may be cut inside a word before any character but the second half
// of a surrogate pair or a combining mark.
bool cutsBefore(const QString& para, int p)
{
    return p >= int(para.size()) || !(para[p].isLowSurrogate() || para[p].isMark());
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
    // As many characters as their summed advances leave room for, then
    // settled by measuring.
    const double room = width - this->width(dots, role);
    const int size = int(line.size());
    int n = 0;
    for (double x = 0; n < size && x + d->advance(line[n], role) <= room; ++n)
        x += d->advance(line[n], role);
    while (n > 0 && this->width(line.left(n) + dots, role) > width)
        --n;
    while (n < size && this->width(line.left(n + 1) + dots, role) <= width)
        ++n;
    return line.left(n) + dots;
}

// One paragraph wider than `width`. The lines are found greedily, each as
// long as it can be: the farthest ordinary place where it may end; when
// none fits, the farthest place after a no-break space; when none of those
// fits either, the word is cut after the most characters that fit (at least
// one). Every place is first found from the summed advances of the single
// characters and then settled by measuring the line itself, so each
// character is measured about twice and the time grows with the text.
void TextMeasure::wrapParagraph(const QString& para, double width, FontRole role, QStringList& out) const
{
    const int n = int(para.size());
    std::vector<double> x(size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i)
        x[size_t(i) + 1] = x[size_t(i)] + d->advance(para[i], role);
    const BreakPlaces places = breakPlaces(para);

    // The end of the line from `s` to place `p`, its trailing blanks dropped.
    auto lineEnd = [&](int s, int p) {
        while (p > s && para[p - 1].isSpace())
            --p;
        return p;
    };
    auto fits = [&](int s, int e) { return this->width(para.mid(s, e - s), role) <= width; };
    // The last of `cand` (ascending, each beyond s) at which a line from s
    // may end, or -1.
    auto farthest = [&](int s, const std::vector<int>& cand, size_t from, size_t to) -> int {
        if (from >= to)
            return -1;
        // The estimate: the last place whose summed width fits.
        auto byEstimate = std::upper_bound(cand.begin() + ptrdiff_t(from), cand.begin() + ptrdiff_t(to), s,
                                           [&](int, int p) { return x[size_t(lineEnd(s, p))] - x[size_t(s)] > width; });
        size_t k = size_t(byEstimate - cand.begin());
        // Settled by measuring: back while the line does not fit, then on
        // while the next fits too.
        while (k > from && (lineEnd(s, cand[k - 1]) == s || !fits(s, lineEnd(s, cand[k - 1]))))
            --k;
        while (k < to && x[size_t(lineEnd(s, cand[k]))] - x[size_t(s)] <= width + kEstimateSlack
               && lineEnd(s, cand[k]) > s && fits(s, lineEnd(s, cand[k])))
            ++k;
        return k > from ? cand[k - 1] : -1;
    };

    size_t nextOrdinary = 0;
    size_t nextNoBreak = 0;
    int s = 0;
    while (s < n) {
        while (nextOrdinary < places.ordinary.size() && places.ordinary[nextOrdinary] <= s)
            ++nextOrdinary;
        while (nextNoBreak < places.noBreak.size() && places.noBreak[nextNoBreak] <= s)
            ++nextNoBreak;
        int p = farthest(s, places.ordinary, nextOrdinary, places.ordinary.size());
        if (p < 0) {
            // The word from s is wider than the line: its no-break spaces give way.
            const int wordEnd = places.ordinary[nextOrdinary];
            const size_t to = size_t(std::lower_bound(places.noBreak.begin() + ptrdiff_t(nextNoBreak),
                                                      places.noBreak.end(), wordEnd)
                                     - places.noBreak.begin());
            p = farthest(s, places.noBreak, nextNoBreak, to);
        }
        if (p < 0) {
            // Cut the word after the most characters that fit, at least one.
            int c = int(std::upper_bound(x.begin() + s + 1, x.end(), x[size_t(s)] + width) - x.begin()) - 1;
            c = std::max(c, s + 1);
            if (c > s + 1 && !fits(s, c)) {
                // The estimate was wide of the mark: halve the distance.
                int lo = s + 1, hi = c; // lo is kept by rule, hi does not fit
                while (hi - lo > 1) {
                    const int mid = lo + (hi - lo) / 2;
                    (fits(s, mid) ? lo : hi) = mid;
                }
                c = lo;
            }
            while (c < n && x[size_t(c) + 1] - x[size_t(s)] <= width + kEstimateSlack && fits(s, c + 1))
                ++c;
            while (c > s + 1 && !cutsBefore(para, c))
                --c;
            while (c < n && !cutsBefore(para, c))
                ++c;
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
