#pragma once
// The splash window: a picture without caption, centred on the screen, shown
// disabled while the program starts; its timer shows the main window.

#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* lblVersion;
    QLabel* lblWarning;
    QTimer* tmrSplashWait;

    // The picture the window is sized to: 483 by 401 pixels.
    const QPixmap& Picture() const { return picture_; }
    static QPixmap MakePicture();

    void tmrSplashWait_Timer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    QPixmap picture_;
};
