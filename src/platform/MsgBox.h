#pragma once
// The one message box every window calls, shaped like the classic MsgBox:
// text, buttons and icon flags, title; returns the button pressed. Tests
// install a handler that records each box and returns scripted answers.

#include <QString>

#include <functional>

class QWidget;

enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The application's title, used when a box has no title of its own.
extern const QString AppTitle; // "Quentara (Norvel)"

struct MsgBoxCall {
    QString prompt;
    int buttons = vbOKOnly;
    QString title; // as shown: AppTitle when none was given
};

int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

using MsgBoxHandler = std::function<int(const MsgBoxCall&)>;
// Replaces the on-screen box (tests); an empty handler restores it. Returns the
// handler that was installed before.
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);

// Line break inside message texts.
inline const QString vbCrLf = QStringLiteral("\r\n");
inline const QString vbCr = QStringLiteral("\r");
