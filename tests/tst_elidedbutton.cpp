#include "shell/ElidedButton.h"

#include <QKeySequence>
#include <QTextDocumentFragment>
#include <QtTest>

// A chapter or paper button shows its name as it stands, however the name is
// written: no shortcut from an "&", no markup from a tag, also in its tool tip.
class TestElidedButton : public QObject
{
    Q_OBJECT

private slots:
    void nameShownAsItStands_data();
    void nameShownAsItStands();
};

void TestElidedButton::nameShownAsItStands_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("第一章 总论");
    QTest::newRow("ampersand") << QStringLiteral("资产 & 负债");
    QTest::newRow("markup") << QStringLiteral("<b>损益</b>类科目");
    QTest::newRow("entity") << QStringLiteral("A &amp; B");
}

void TestElidedButton::nameShownAsItStands()
{
    QFETCH(QString, name);
    const ElidedButton button(name, 10);
    QVERIFY(QKeySequence::mnemonic(button.text()).isEmpty());
    QCOMPARE(QString(button.text()).replace(QStringLiteral("&&"), QStringLiteral("&")), name);
    QCOMPARE(QTextDocumentFragment::fromHtml(button.toolTip()).toPlainText(), name);
}

QTEST_MAIN(TestElidedButton)
#include "tst_elidedbutton.moc"
