#include "core/frmSplash.h"

#include "core/AppInfo.h"
#include "core/Windows.h"
#include "platform/Named.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

// Window positions are given in twips; the screen has 15 twips to a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int twips(int t) { return t / TwipsPerPixel; }

// The interval the splash timer retries at while a modal window (the start-up
// error report) keeps the main window from being shown.
constexpr int RetryInterval = 250;

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , picture_(MakePicture())
{
    setObjectName(QStringLiteral("frmSplash"));

    // The labels keep their colours while the window is disabled.
    QPalette labels = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        labels.setColor(group, QPalette::WindowText, QColor(250, 245, 225));

    lblVersion = named(new QLabel(this), "lblVersion");
    lblVersion->setPalette(labels);
    QFont versionFont = lblVersion->font();
    versionFont.setPointSize(11);
    versionFont.setBold(true);
    lblVersion->setFont(versionFont);

    lblWarning = named(new QLabel(CopyrightNotice, this), "lblWarning");
    lblWarning->setPalette(labels);
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignCenter);
    QFont noticeFont = lblWarning->font();
    noticeFont.setPointSize(7);
    lblWarning->setFont(noticeFont);
    lblWarning->setFixedWidth(picture_.width() - 60);
    lblWarning->adjustSize();

    tmrSplashWait = named(new QTimer(this), "tmrSplashWait");
    tmrSplashWait->setInterval(4000);
    // A coarse timer may fire up to 5% early; the splash stays its full time.
    tmrSplashWait->setTimerType(Qt::PreciseTimer);
    connect(tmrSplashWait, &QTimer::timeout, this, &frmSplash::tmrSplashWait_Timer);

    Form_Load();
}

void frmSplash::Form_Load()
{
    setCursor(Qt::WaitCursor);
    lblVersion->setText(VersionText());
    lblVersion->adjustSize();

    setFixedSize(picture_.size());
    lblVersion->move((width() - lblVersion->width()) / 2, height() / 2 + twips(100));
    lblWarning->move((width() - lblWarning->width()) / 2,
                     height() - lblWarning->height() - twips(400));

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // No key press and no click reaches the window: it goes away by its timer.
    setEnabled(false);
}

void frmSplash::tmrSplashWait_Timer()
{
    if (QApplication::activeModalWidget()) {
        // The start-up error report is open: the main window follows it.
        tmrSplashWait->start(RetryInterval);
        return;
    }
    tmrSplashWait->stop();
    Windows::Show(QStringLiteral("mdiPellmark"));
    close();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

QPixmap frmSplash::MakePicture()
{
    constexpr int W = 483, H = 401;
    QPixmap pm(W, H);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // Evening sky over a forest ridge.
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0.0, QColor(22, 48, 74));
    sky.setColorAt(0.55, QColor(46, 96, 88));
    sky.setColorAt(1.0, QColor(24, 58, 36));
    p.fillRect(0, 0, W, H, sky);

    QRadialGradient glow(W / 2.0, 90, 170);
    glow.setColorAt(0.0, QColor(255, 214, 120, 150));
    glow.setColorAt(1.0, QColor(255, 214, 120, 0));
    p.fillRect(0, 0, W, H, glow);

    QPainterPath ridge;
    ridge.moveTo(0, 300);
    for (int x = 0; x <= W; x += 23)
        ridge.lineTo(x, 290 - 22 * std::sin(x / 57.0) - ((x / 23) % 2) * 14);
    ridge.lineTo(W, H);
    ridge.lineTo(0, H);
    ridge.closeSubpath();
    p.fillPath(ridge, QColor(16, 40, 26));

    // A compass rose.
    const QPointF c(W / 2.0, 82);
    p.setPen(QPen(QColor(250, 236, 190), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 50, 50);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const double len = (i % 2) ? 30 : 46;
        QPolygonF point;
        point << c + QPointF(len * std::sin(a), -len * std::cos(a))
              << c + QPointF(9 * std::sin(a + M_PI / 2), -9 * std::cos(a + M_PI / 2))
              << c + QPointF(9 * std::sin(a - M_PI / 2), -9 * std::cos(a - M_PI / 2));
        p.setBrush(i == 0 ? QColor(214, 72, 52) : QColor(250, 236, 190));
        p.drawPolygon(point);
    }

    // The name.
    p.setPen(QColor(250, 245, 225));
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 134, W, 50), Qt::AlignCenter, QStringLiteral("Quentara"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(18);
    p.setFont(sub);
    p.drawText(QRect(0, 180, W, 22), Qt::AlignCenter, QStringLiteral("(Norvel)  Pack Records"));

    p.setPen(QPen(QColor(250, 236, 190), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, W - 12, H - 12));
    return pm;
}
