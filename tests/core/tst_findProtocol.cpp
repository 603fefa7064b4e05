// The find protocol's shared pieces: the flags, the conditions with their
// parameters, the way back after a search without result, and the dialog
// base with its three answers (frame close and Esc answer Cancel).

#include "TestSupport.h"

#include "core/FindProtocol.h"
#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "core/Windows.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A host window with one criterion.
class FakeHost : public QWidget, public FindHost {
public:
    // Forwards to Requests, so the exclusion between the two flags that flags() checks also holds
    // for the host, and logs the call so dialogAnswers can compare the exact sequence the dialog
    // produced.
    void SetFind(bool flag) override
    {
        Requests.SetFind(flag);
        // The bool is formatted as a number, so the log reads SetFind(1) or SetFind(0), which are
        // the strings the dialogAnswers rows expect.
        calls << QStringLiteral("SetFind(%1)").arg(flag);
    }
    void SetSelectAll(bool flag) override
    {
        Requests.SetSelectAll(flag);
        calls << QStringLiteral("SetSelectAll(%1)").arg(flag);
    }
    // Not part of FindHost; it is reached only through FakeFindDialog::HandOverCriteria after a
    // cast to FakeHost, and it records the text so a test can see that criteria were handed over
    // and in what order.
    void SetFindData(const QString& text) { calls << QStringLiteral("SetFindData(%1)").arg(text); }
    // The flag pair that the tests pass by reference to ShowFindDialog and read back after the
    // dialog has closed.
    FindRequests Requests;
    QStringList calls;
};

// A find dialog with a single text criterion. init registers it as dlgFakeFind, and the name given
// to the base ties it to the FakeHost window.
class FakeFindDialog : public FindDialog {
public:
    FakeFindDialog()
        : FindDialog(QStringLiteral("FakeHost"))
    {
        txtName = new QLineEdit(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        // Each text change calls EnableFind, so Find becomes available after the first edit, even
        // when the edit leaves the box empty (see findStartsDisabled).
        connect(txtName, &QLineEdit::textChanged, this, [this] { EnableFind(); });
        // The text box goes in at index 0 of the base's button column, above the buttons, and that
        // column then becomes the dialog's layout.
        auto* l = ButtonColumn();
        l->insertWidget(0, txtName);
        setLayout(l);
    }
    QLineEdit* txtName;

protected:
    // Handing over happens only for Find: the "find" row logs SetFindData before SetFind(1), and
    // the "select all" row logs no SetFindData. With a host of another type the cast fails and
    // nothing is handed over.
    void HandOverCriteria() override
    {
        if (auto* host = dynamic_cast<FakeHost*>(Host()))
            host->SetFindData(txtName->text());
    }
};

} // namespace

class tst_findProtocol : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void flags();
    void conditions_data();
    void conditions();
    void positionAfterNoMatch_data();
    void positionAfterNoMatch();
    void returnToPosition();
    void dialogAnswers_data();
    void dialogAnswers();
    void findStartsDisabled();
    void promptFailureAnswersNothing();
    void hostClosedMeanwhileAnswersNothing();

private:
    // A guarded pointer that becomes null once the factory-made host is deleted.
    QPointer<FakeHost> host_;
};

void tst_findProtocol::init()
{
    // Registered again before each test because cleanup unregisters both names. The factory stores
    // each new host in host_ before returning it.
    Windows::Register(QStringLiteral("FakeHost"), WindowKind::TopLevel, [this] {
        host_ = new FakeHost;
        return host_.data();
    });
    Windows::Register(QStringLiteral("dlgFakeFind"), WindowKind::Modal, [] { return new FakeFindDialog; });
}

void tst_findProtocol::cleanup()
{
    // Windows that are still open are unloaded before their names are unregistered.
    unloadAllWindows();
    Windows::Unregister(QStringLiteral("FakeHost"));
    Windows::Unregister(QStringLiteral("dlgFakeFind"));
}

// Only one flag is ever set. Setting SelectAll clears Find, and clearing Find also clears
// SelectAll. The answer goes None, Find, SelectAll, None.
void tst_findProtocol::flags()
{
    FindRequests r;
    QCOMPARE(r.Answer(), FindAnswer::None);
    r.SetFind(true);
    QCOMPARE(r.Answer(), FindAnswer::Find);
    r.SetSelectAll(true);
    QVERIFY(!r.FindRequested);
    QCOMPARE(r.Answer(), FindAnswer::SelectAll);
    r.SetFind(false);
    QVERIFY(!r.SelectAllRequested);
    QCOMPARE(r.Answer(), FindAnswer::None);
}

void tst_findProtocol::conditions_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("params");

    // Null strings add no condition, so the clause and the parameters stay empty.
    QTest::newRow("none") << QString() << QString() << QString() << QVariantList{};
    QTest::newRow("last alone") << QString() << QStringLiteral("sm") << QStringLiteral(" Where Last_Name Like ?")
                                << QVariantList{QStringLiteral("sm*")};
    // Blanks are trimmed and a star is appended to each value: "  Jo " becomes "Jo*". Conditions
    // are joined with " and " in the order StartsWith was called.
    QTest::newRow("both, blanks trimmed")
        << QStringLiteral("  Jo ") << QStringLiteral("Sm") << QStringLiteral(" Where First_Name Like ? and Last_Name Like ?")
        << QVariantList{QStringLiteral("Jo*"), QStringLiteral("Sm*")};
    // Unlike a null string, a string made only of blanks still adds a condition, with the bare
    // pattern "*".
    QTest::newRow("blanks alone") << QStringLiteral("   ") << QString() << QStringLiteral(" Where First_Name Like ?")
                                  << QVariantList{QStringLiteral("*")};
    // The clause holds only a placeholder, and the quotes and semicolon travel untouched inside
    // the parameter value.
    QTest::newRow("quotes stay in the value")
        << QString() << QStringLiteral("O'B\"; --") << QStringLiteral(" Where Last_Name Like ?")
        << QVariantList{QStringLiteral("O'B\"; --*")};
}

void tst_findProtocol::conditions()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    FindConditions c;
    c.StartsWith(QStringLiteral("First_Name"), first);
    c.StartsWith(QStringLiteral("Last_Name"), last);
    QTEST(c.WhereClause(), "where");
    QTEST(c.Params(), "params");
    // Checked in every row: IsEmpty must agree with an empty parameter list.
    QCOMPARE(c.IsEmpty(), c.Params().isEmpty());
}

void tst_findProtocol::positionAfterNoMatch_data()
{
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    // The remembered position is kept while it lies within the count. Past the end, or when none
    // was remembered (0), it becomes count, the last row. An empty list gives 0.
    QTest::newRow("exists") << 2 << 3 << 2;
    QTest::newRow("the last") << 3 << 3 << 3;
    QTest::newRow("beyond the end") << 4 << 3 << 3;
    QTest::newRow("empty list") << 2 << 0 << 0;
    QTest::newRow("none remembered") << 0 << 3 << 3;
}

void tst_findProtocol::positionAfterNoMatch()
{
    QFETCH(int, remembered);
    QFETCH(int, count);
    QTEST(PositionAfterNoMatch(remembered, count), "position");
}

void tst_findProtocol::returnToPosition()
{
    TempAppFolder folder;
    folder.installCurrentDb();
    // Den_SIDs 1 to 3 get Den_Numbers 10, 20 and 30, so the query ordered by Den_Number puts them
    // at positions 1 to 3.
    for (int i = 1; i <= 3; ++i)
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, "
                                      "Active) Values (?, ?, 'Wolf', 'w', 2000, 'Y')"),
                       {i, i * 10});
    RecordNavigator nav(QStringLiteral("Den"));
    nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Order by Den_Number")));
    QCOMPARE(ReturnToPosition(nav, 2), 2);
    QCOMPARE(nav.Position, QStringLiteral("2"));
    QCOMPARE(nav.Set.Value(QStringLiteral("Den_Number")).toInt(), 20);
    // A request for position 7 with only 3 rows is clamped to 3, the den numbered 30, and the
    // record text reports "Den 3 of 3".
    QCOMPARE(ReturnToPosition(nav, 7), 3);
    QCOMPARE(nav.Set.Value(QStringLiteral("Den_Number")).toInt(), 30);
    QCOMPARE(nav.RecordInfoText(), QStringLiteral("Den 3 of 3"));

    // The same navigator is reopened on a set with no rows. Returning to any position then gives 0
    // and the text "None".
    nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Where Den_SID = 99")));
    QCOMPARE(ReturnToPosition(nav, 2), 0);
    QCOMPARE(nav.RecordInfoText(), QStringLiteral("None"));
}

void tst_findProtocol::dialogAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("answer");
    // The last answer before this one was Find, so a dialog that gave no
    // answer would leave the window repeating that search.
    QTest::newRow("find") << "find" << QStringList{"SetFindData(Sm)", "SetFind(1)"} << int(FindAnswer::Find);
    // Select All hands over no criteria. It only sets its own flag, which also clears Find.
    QTest::newRow("select all") << "selectAll" << QStringList{"SetSelectAll(1)"} << int(FindAnswer::SelectAll);
    // Cancel, Esc and closing the frame all end the same way: Find is reset and the answer is
    // None.
    QTest::newRow("cancel") << "cancel" << QStringList{"SetFind(0)"} << int(FindAnswer::None);
    QTest::newRow("escape") << "escape" << QStringList{"SetFind(0)"} << int(FindAnswer::None);
    QTest::newRow("frame") << "frame" << QStringList{"SetFind(0)"} << int(FindAnswer::None);
}

void tst_findProtocol::dialogAnswers()
{
    QFETCH(QString, how);
    auto* host = static_cast<FakeHost*>(Windows::Show(QStringLiteral("FakeHost")));
    QVERIFY(host);
    // The host is primed with Find, and the log is then cleared so that only the calls the dialog
    // makes are compared.
    host->SetFind(true);
    host->calls.clear();

    onNextModal([how](QWidget* w) {
        auto* d = dynamic_cast<FakeFindDialog*>(w);
        QVERIFY(d);
        // Text is entered in every row, so the Cancel rows show that criteria are not handed over
        // even when some are present.
        d->txtName->setText(QStringLiteral("Sm"));
        if (how == QLatin1String("find"))
            d->cmdFind->click();
        else if (how == QLatin1String("selectAll"))
            d->cmdSelectAll->click();
        else if (how == QLatin1String("cancel"))
            d->cmdCancel->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->close();
    });
    // Counts the calls of the prompt callback. Every row expects exactly one, whichever button
    // ended the dialog.
    int prompts = 0;
    const FindAnswer answer = ShowFindDialog(QStringLiteral("dlgFakeFind"), host, host->Requests, [&] {
        ++prompts;
        return true;
    });
    QTEST(host->calls, "calls");
    QTEST(int(answer), "answer");
    QCOMPARE(prompts, 1);
    // By the time ShowFindDialog returns, the dialog window no longer exists.
    QVERIFY(!Windows::Find(QStringLiteral("dlgFakeFind")));
}

void tst_findProtocol::findStartsDisabled()
{
    FakeFindDialog d;
    // With no edit yet, Find starts disabled while it is already the default button.
    QVERIFY(!d.cmdFind->isEnabled());
    QVERIFY(d.cmdFind->isDefault());
    QCOMPARE(d.cmdFind->text(), QStringLiteral("&Find"));
    QCOMPARE(d.cmdSelectAll->text(), QStringLiteral("&Select All"));
    QCOMPARE(d.cmdCancel->text(), QStringLiteral("&Cancel"));
    // Setting and then clearing the text still enables Find, because any text change calls
    // EnableFind.
    d.txtName->setText(QStringLiteral("x"));
    d.txtName->clear();
    QVERIFY(d.cmdFind->isEnabled());
}

void tst_findProtocol::promptFailureAnswersNothing()
{
    auto* host = static_cast<FakeHost*>(Windows::Show(QStringLiteral("FakeHost")));
    // Select All is clicked, but the prompt callback below returns false.
    onNextModal([](QWidget* w) { static_cast<FakeFindDialog*>(w)->cmdSelectAll->click(); });
    const FindAnswer answer
        = ShowFindDialog(QStringLiteral("dlgFakeFind"), host, host->Requests, [] { return false; });
    // A failing prompt turns the answer into None, while the SelectAll flag set by the click stays
    // on the host's Requests.
    QCOMPARE(answer, FindAnswer::None);
    QVERIFY(host->Requests.SelectAllRequested);
}

// The host closes while its dialog is open, and takes the dialog with it:
// the host is then neither prompted nor read.
void tst_findProtocol::hostClosedMeanwhileAnswersNothing()
{
    // Held in a QPointer so the test can see the host's deletion instead of keeping a dangling
    // pointer.
    QPointer<FakeHost> host = static_cast<FakeHost*>(Windows::Show(QStringLiteral("FakeHost")));
    QVERIFY(host);
    onNextModal([](QWidget*) {
        Windows::Close(QStringLiteral("FakeHost"));
        // Pending deferred deletes are flushed so that the host, and the dialog it takes with it,
        // are destroyed while ShowFindDialog is still waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    int prompts = 0;
    // The address of Requests is taken while the host is still alive, before the call that
    // destroys it.
    auto* requests = &host->Requests;
    const FindAnswer answer = ShowFindDialog(QStringLiteral("dlgFakeFind"), host, *requests, [&] {
        ++prompts;
        return true;
    });
    QVERIFY(!host);
    QCOMPARE(answer, FindAnswer::None);
    // With its host gone, the prompt callback is never called.
    QCOMPARE(prompts, 0);
    QVERIFY(!Windows::Find(QStringLiteral("dlgFakeFind")));
}

QTEST_MAIN(tst_findProtocol)
#include "tst_findProtocol.moc"
