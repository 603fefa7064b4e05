// Wraps long texts into the award list's description column (291 points of
// 9-point DejaVu Sans) with the report engine's TextMeasure, and in the same
// run lays out the same text at the same width with Qt's own line layout
// (QTextLayout on the same reference device, breaking inside a word when a
// word is wider than the line). Prints both times and their ratio for each
// text: one joined by no-break spaces (as pasted from a web page), one link
// without any blank, one with ordinary blanks, Arabic words, emoji sequences
// (families joined by zero-width joiners, a skin tone, a presentation
// selector), and a text of 12,000 characters that begins with a long run of
// vertical tabs (as a word processor pastes line breaks within a paragraph).
#include "platform/report/ReportEngine.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTextLayout>

#include <climits>
#include <cstdio>

namespace {

constexpr int kDpi = 1200; // the engine's reference resolution
constexpr double kWidth = 291;

// About `length` characters of requirement text, its words joined by `joint`.
QString sampleText(int length, QChar joint)
{
    static const QStringList words{"Scout", "shall", "explain", "the", "meaning", "of", "the", "Outdoor", "Code,",
                                   "demonstrate", "how", "to", "tie", "a", "square", "knot,", "and", "discuss",
                                   "with", "a", "den", "leader", "responsibilities."};
    QString s;
    for (int i = 0; s.size() < length; ++i) {
        if (!s.isEmpty())
            s += joint;
        s += words[i % words.size()];
    }
    return s.left(length);
}

QString sampleLink(int length)
{
    QString s = QStringLiteral("https://www.example.org/");
    for (int i = 0; s.size() < length; ++i)
        s += QStringLiteral("requirementsAndResources%1").arg(i);
    return s.left(length);
}

// About `length` characters of the words `from`, joined by blanks.
QString sampleWords(int length, const QStringList& from)
{
    QString s;
    for (int i = 0; s.size() < length; ++i) {
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        s += from[(i * 7 + i / from.size()) % from.size()];
    }
    return s;
}

QString sampleArabic(int length)
{
    return sampleWords(length, {"\u0645\u062D\u0645\u062F", "\u0627\u0644\u0643\u0634\u0627\u0641\u0629",
                                "\u0639\u0628\u062F\u0627\u0644\u0644\u0647", "\u0627\u0644\u0645\u062E\u064A\u0645",
                                "\u0648", "\u0627\u0644\u062A\u0639\u0644\u064A\u0645\u0627\u062A"});
}

QString sampleEmoji(int length)
{
    return sampleWords(length, {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", "\u2764\uFE0F",
                                "\U0001F600", "\U0001F469\u200D\U0001F692", "camp", "\U0001F44D\U0001F3FD"});
}

// `length` characters: vertical tabs for the first half, then words.
QString sampleVerticalTabs(int length)
{
    QString s(length / 2, QChar(0x000B));
    s += sampleText(length - s.size(), QLatin1Char(' '));
    return s;
}

struct Result {
    qint64 engineNs = LLONG_MAX;
    qint64 qtNs = LLONG_MAX;
    qsizetype engineLines = 0;
    int qtLines = 0;
};

Result measure(const QString& text, int rounds)
{
    Result r;
    QImage device(1, 1, QImage::Format_RGB32);
    const int dpm = qRound(kDpi / 0.0254);
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
    const QFont font(report::fontFor(QStringLiteral("DejaVu Sans"), 9, report::FontRole::Body), &device);
    for (int i = 0; i < rounds; ++i) {
        // A new measure each round, so no width is remembered from the last.
        report::TextMeasure m(QStringLiteral("DejaVu Sans"), 9);
        QElapsedTimer t;
        t.start();
        const QStringList lines = m.wrap(text, kWidth, report::FontRole::Body);
        r.engineNs = std::min(r.engineNs, t.nsecsElapsed());
        r.engineLines = lines.size();

        t.restart();
        QTextLayout layout(text, font, &device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(kWidth * kDpi / 72.0);
            ++count;
        }
        layout.endLayout();
        r.qtNs = std::min(r.qtNs, t.nsecsElapsed());
        r.qtLines = count;
    }
    return r;
}

void print(const char* what, const QString& text, const Result& r, const char* goal)
{
    const double engineMs = r.engineNs / 1e6;
    const double qtMs = r.qtNs / 1e6;
    std::printf("%s, %lld characters:\n", what, static_cast<long long>(text.size()));
    std::printf("  report engine's wrap: %.2f ms, %lld lines\n", engineMs, static_cast<long long>(r.engineLines));
    std::printf("  QTextLayout at the same width: %.2f ms, %d lines\n", qtMs, r.qtLines);
    std::printf("  ratio: %.2fx%s\n", engineMs / qtMs, goal);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreen();
    QApplication app(argc, argv);

    const int rounds = 7; // the best run of each counts
    const QString noBreak = sampleText(6000, QChar(0x00A0));
    const QString link = sampleLink(6000);
    const QString blanks = sampleText(6000, QLatin1Char(' '));
    std::printf("wrapping into %.0f points of 9-point DejaVu Sans; best of %d runs\n", kWidth, rounds);
    print("words joined by no-break spaces", noBreak, measure(noBreak, rounds), " (goal: within 3x)");
    const QString arabic = sampleArabic(6000);
    const QString emoji = sampleEmoji(6000);
    const QString tabs = sampleVerticalTabs(12000);
    print("a link without blanks", link, measure(link, rounds), "");
    print("words joined by blanks", blanks, measure(blanks, rounds), "");
    print("Arabic words", arabic, measure(arabic, rounds), " (goal: within 3x)");
    print("emoji sequences", emoji, measure(emoji, rounds), " (goal: within 3x)");
    print("vertical tabs, then words", tabs, measure(tabs, rounds), " (goal: within 3x)");
    return 0;
}
