/*
 * Shows a modal message box built from the classic flag word and turns the pressed button back
 * into a result number, unless a handler installed through SetMsgBoxHandler answers the call
 * instead. The low three bits of the flags choose the buttons, bits 0x70 the icon, and 256 or 512
 * the default button. An empty title becomes AppTitle before either path sees the call.
 */
#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

const QString AppTitle = QStringLiteral("Quentara (Norvel)");

namespace {

MsgBoxHandler& handler()
{
    // A function-local static, so MsgBox and SetMsgBoxHandler share one handler from the first
    // call on.
    static MsgBoxHandler h;
    return h;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
};

std::vector<ButtonSpec> buttonsFor(int style)
{
    // For example, vbYesNo | vbQuestion = 36, and 36 & 7 = 4 gives Yes and No; the values 6 and 7
    // fall to OK alone.
    switch (style & 7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon iconFor(int style)
{
    // 36 & 0x70 = 32 gives the question icon.
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int showOnScreen(const MsgBoxCall& call)
{
    QMessageBox box(iconFor(call.buttons), call.title, QString(call.prompt).replace(vbCrLf, "\n"),
                    QMessageBox::NoButton, QApplication::activeWindow());
    const auto specs = buttonsFor(call.buttons);
    for (const auto& s : specs)
        box.addButton(s.button);
    // vbDefaultButton3 wins when both flags are set; an index past the last button (the third of
    // OK/Cancel) sets no default.
    const int def = (call.buttons & vbDefaultButton3) ? 2 : (call.buttons & vbDefaultButton2) ? 1 : 0;
    if (def < int(specs.size()))
        box.setDefaultButton(specs[def].button);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const auto& s : specs)
        if (s.button == pressed)
            return s.result;
    // Closed by its frame: the cancel answer where there is one.
    for (const auto& s : specs)
        if (s.result == vbCancel || s.result == vbNo)
            return s.result;
    // Only sets with neither Cancel nor No get here: OK alone gives vbOK, Abort/Retry/Ignore gives
    // vbAbort.
    return specs.front().result;
}

} // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    MsgBoxCall call{prompt, buttons, title.isEmpty() ? AppTitle : title};
    if (handler())
        return handler()(call);
    return showOnScreen(call);
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler h)
{
    // The old handler is moved out first, so a caller can put it back later.
    MsgBoxHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}
