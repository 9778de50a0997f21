#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "shell/ApplicationSetup.h"
#include "shell/Startup.h"
#include "shell/TMainForm.h"
#include "tests/support/Controls.h"
#include "tests/support/FixtureBank.h"
#include "tests/support/OnScreen.h"
#include "tests/support/RecordingBrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include <memory>

// The main window, its message boxes and its drop-down lists on an X server
// without a GPU, set up as the program sets itself up: the server shows each
// as it paints itself, where a virtual machine or a remote desktop would
// otherwise show a box or a list as a black rectangle. The web engine is not
// started here (the sanitizer pass runs this too); tst_onscreenweb shows the
// same beside the engine's pages.
class TestOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindow();
    void messageBoxes_data();
    void messageBoxes();
    void dropDownLists_data();
    void dropDownLists();

private:
    std::unique_ptr<FixtureBank> m_bank;
    std::unique_ptr<TrainerWindows> m_windows;
    TMainForm* m_w = nullptr;
};

namespace {

enum class Box { Notice, Confirm, Error };

BankSource fixtureSource()
{
    BankSource s;
    s.courses = {{"C9", "会计基础", ""}, {"C8", "财经法规与会计职业道德", ""}};
    s.chapters = {{"Z1", "第一章 总论", "C9", "1"}, {"P1", "试卷一", "C9", "2"}};
    s.questions = {MakeQuestion("1001", "Z1", "1"), MakeQuestion("8001", "P1", "1")};
    return s;
}

} // namespace

void TestOnScreen::init()
{
    m_bank = std::make_unique<FixtureBank>(fixtureSource());
    m_windows = OnScreen::ShowProgram(m_bank->dir(), RecordingServices());
    QVERIFY(m_windows);
    m_w = m_windows->mainForm.get();
}

void TestOnScreen::cleanup()
{
    m_w = nullptr;
    m_windows.reset();
    m_bank.reset();
}

void TestOnScreen::mainWindow()
{
    const QString difference = OnScreen::Mismatch(m_w);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestOnScreen::messageBoxes_data()
{
    QTest::addColumn<Box>("box");
    QTest::newRow("提示") << Box::Notice;
    QTest::newRow("确认结束") << Box::Confirm;
    QTest::newRow("error with details") << Box::Error;
}

void TestOnScreen::messageBoxes()
{
    QFETCH(Box, box);
    TMainForm* parent = m_w;
    const QString difference = OnScreen::BoxMismatch([box, parent] {
        switch (box) {
        case Box::Notice: MessageBox::Notice(QStringLiteral("本次练习的记录将无法保存。"), parent); break;
        case Box::Confirm:
            MessageBox::Confirm(QStringLiteral("结束本次练习吗？"), QStringLiteral("确认结束"), parent);
            break;
        case Box::Error:
            ErrorGuard::ShowError(QStringLiteral("题库已损坏。"), parent,
                                  QStringLiteral("database disk image is malformed"));
            break;
        }
    });
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestOnScreen::dropDownLists_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    QTest::newRow("章节练习: 课程") << "SpeedButton3"
                                    << "cbKeCheng";
    QTest::newRow("模拟考场: 课程") << "SpeedButton4"
                                    << "cbKaoShi";
}

void TestOnScreen::dropDownLists()
{
    QFETCH(QString, button);
    QFETCH(QString, list);
    {
        MessageBoxScript boxes;
        Controls::click(m_w, button);
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    }
    auto* box = Controls::child<QComboBox>(m_w, list);
    QCOMPARE(box->count(), 2);
    const QString difference = OnScreen::ListMismatch(box);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

int main(int argc, char** argv)
{
    return OnScreen::RunOnOwnXServer(argc, argv, [](int count, char** arguments) {
        PrepareApplication();
        QApplication app(count, arguments);
        TestOnScreen test;
        return QTest::qExec(&test, count, arguments);
    });
}

#include "tst_onscreen.moc"
