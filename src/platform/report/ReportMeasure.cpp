// Measuring and breaking text for the page model (TextMeasure of ReportEngine.h).
#include "platform/report/ReportEngine.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace report {

namespace {
// The reference resolution: high enough that no outline is rounded to a
// visible pixel grid.
constexpr int kReferenceDpi = 1200;

// The pieces of a word between the places where a line may end inside it:
// after a hyphen between letters (not in a number such as 925-9123 or
// 44039-1234), and in an e-mail address after "@" and ".".
QStringList wordPieces(const QString& word)
{
    const bool address = word.contains(QLatin1Char('@'));
    QStringList pieces;
    int start = 0;
    for (int i = 0; i + 1 < word.size(); ++i) {
        const QChar c = word[i];
        const bool hyphen = c == QLatin1Char('-') && i > 0 && word[i - 1].isLetter() && word[i + 1].isLetter();
        const bool breakAfter = hyphen || (address && (c == QLatin1Char('@') || c == QLatin1Char('.')));
        if (breakAfter && i > start) {
            pieces << word.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    pieces << word.mid(start);
    return pieces;
}
} // namespace

struct TextMeasure::Impl {
    QImage device{1, 1, QImage::Format_RGB32};
    std::vector<std::unique_ptr<QFontMetricsF>> metrics;
    double scale = 72.0 / kReferenceDpi;
    mutable QHash<QString, double> widths[6];

    const QFontMetricsF& of(FontRole role) const { return *metrics[size_t(role)]; }
};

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
    int n = int(line.size());
    while (n > 0 && this->width(line.left(n) + dots, role) > width)
        --n;
    return line.left(n) + dots;
}

QStringList TextMeasure::wrap(const QString& text, double width, FontRole role) const
{
    QStringList out;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (this->width(para, role) <= width) {
            out.append(para);
            continue;
        }
        QString line;
        bool lineStarted = false;
        const QStringList words = para.split(QLatin1Char(' '));
        for (const QString& word : words) {
            bool firstPiece = true;
            for (const QString& piece : wordPieces(word)) {
                // A new word is set off by a blank, unless it begins the line.
                const QString joined = firstPiece && lineStarted ? line + QLatin1Char(' ') + piece : line + piece;
                firstPiece = false;
                if (this->width(joined, role) <= width) {
                    line = joined;
                    lineStarted = true;
                    continue;
                }
                if (lineStarted)
                    out.append(line);
                line = piece;
                lineStarted = true;
                // A word wider than the line alone is cut where it must be.
                while (this->width(line, role) > width && line.size() > 1) {
                    int n = int(line.size()) - 1;
                    while (n > 1 && this->width(line.left(n), role) > width)
                        --n;
                    out.append(line.left(n));
                    line = line.mid(n);
                }
            }
        }
        out.append(line);
    }
    return out;
}

} // namespace report
