#include "core/frmAbout.h"

#include "core/AppInfo.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));

    picIcon = named(new QLabel(this), "picIcon");
    // MakeIcon's pixmap is centred in a label held at 36 by 36 pixels.
    picIcon->setPixmap(MakeIcon());
    picIcon->setFixedSize(36, 36);
    picIcon->setAlignment(Qt::AlignCenter);

    lblTitle = named(new QLabel(this), "lblTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = named(new QLabel(this), "lblVersion");

    Frame1 = named(new QFrame(this), "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setFrameShadow(QFrame::Sunken);
    Label1 = named(new QLabel(QStringLiteral("Keeps one scout pack's records: its scouts, adult leaders, "
                                             "dens and the awards they earn."),
                              Frame1),
                   "Label1");
    Label1->setWordWrap(true);
    lblDisclaimer = named(new QLabel(CopyrightNotice, Frame1), "lblDisclaimer");
    lblDisclaimer->setWordWrap(true);
    auto frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Label1);
    frameLayout->addWidget(lblDisclaimer);

    cmdOk = named(new QPushButton(QStringLiteral("OK"), this), "cmdOk");
    // OK is both the default button (Enter) and the cancel button (Esc).
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    auto layout = new QGridLayout(this);
    layout->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lblTitle, 0, 1);
    layout->addWidget(lblVersion, 1, 1);
    layout->addWidget(Frame1, 2, 0, 1, 2);
    layout->addWidget(cmdOk, 3, 1, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // This width sets where the two wrapped labels break, and with them the dialog's width.
    Frame1->setFixedWidth(360);

    Form_Load();
}

void frmAbout::Form_Load()
{
    // For example, an AppTitle of "Pack" gives the caption "About Pack".
    setWindowTitle(QStringLiteral("About ") + AppTitle);
    lblVersion->setText(VersionText());
    lblTitle->setText(AppTitle);
}

// Draws on a 32-unit grid scaled by s, so size 64 gives s = 2 and a circle 56 pixels across
// starting at (4, 4).
QPixmap frmAbout::MakeIcon(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 32.0;
    p.setPen(QPen(QColor(24, 58, 36), 2 * s));
    p.setBrush(QColor(46, 96, 88));
    // The disc spans units 2 to 30 with a 2-unit outline, leaving a 1-unit margin for half the
    // pen.
    p.drawEllipse(QRectF(2 * s, 2 * s, 28 * s, 28 * s));
    p.setPen(Qt::NoPen);
    const QPointF c(16 * s, 16 * s);
    // Four star points a quarter turn apart, measured clockwise from straight up: x uses sin and y
    // uses minus cos because screen y grows downward. Each triangle's tip lies 11 units from the
    // centre and its base corners 3 units to either side at right angles, so i = 0 points up to
    // (16, 5) and i = 1 right to (27, 16).
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        QPolygonF point;
        point << c + QPointF(11 * s * std::sin(a), -11 * s * std::cos(a))
              << c + QPointF(3 * s * std::sin(a + M_PI / 2), -3 * s * std::cos(a + M_PI / 2))
              << c + QPointF(3 * s * std::sin(a - M_PI / 2), -3 * s * std::cos(a - M_PI / 2));
        // The upward point is filled in a different colour from the other three.
        p.setBrush(i == 0 ? QColor(214, 72, 52) : QColor(250, 236, 190));
        p.drawPolygon(point);
    }
    return pm;
}
