#include "practice/OptionBoxes.h"
#include "store/Codes.h"

#include <QCheckBox>
#include <QtTest>

// The option boxes of the run windows: the click rule.
class TestOptionBoxes : public QObject
{
    Q_OBJECT

private slots:
    void optionClicks_data();
    void optionClicks();
};

void TestOptionBoxes::optionClicks_data()
{
    QTest::addColumn<QString>("itemType");
    QTest::addColumn<QString>("clicks"); // letters of the boxes, in click order
    QTest::addColumn<QString>("answer");

    QTest::newRow("multiple choice in any order") << ItemTypeDuoXuan << "BA" << "AB";
    QTest::newRow("multiple choice E and F") << ItemTypeDuoXuan << "FDAE" << "ADEF";
    QTest::newRow("multiple choice untick") << ItemTypeDuoXuan << "ABA" << "B";
    QTest::newRow("single choice keeps the last") << ItemTypeDanXuan << "AB" << "B";
    QTest::newRow("true/false keeps the last") << ItemTypePanDuan << "BA" << "A";
    QTest::newRow("single choice untick the only box") << ItemTypeDanXuan << "AA" << "";
    QTest::newRow("case sub-question takes several") << ItemTypeAnLiFenXi << "CA" << "AC";
}

void TestOptionBoxes::optionClicks()
{
    QFETCH(QString, itemType);
    QFETCH(QString, clicks);
    QFETCH(QString, answer);

    QWidget parent;
    OptionBoxes boxes{};
    int toggles = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = new QCheckBox(&parent);
        connect(boxes[i], &QCheckBox::toggled, this, [&toggles] { ++toggles; });
    }

    QString last;
    for (const QChar letter : clicks) {
        QCheckBox* box = boxes[static_cast<size_t>(letter.unicode() - u'A')];
        box->click();
        last = ApplyOptionClick(boxes, box, itemType);
    }
    QCOMPARE(last, answer);
    for (size_t i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes[i]->isChecked(), answer.contains(QChar(u'A' + static_cast<char16_t>(i))));
    }
    // Unticking the other boxes is no click on them.
    QCOMPARE(toggles, clicks.size());
}

QTEST_MAIN(TestOptionBoxes)
#include "tst_optionboxes.moc"
