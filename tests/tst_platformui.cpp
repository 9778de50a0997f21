/*
 * A Qt Test suite for the desktop layer, covering five things: ErrorGuard::Run turning whatever an
 * action throws into one error box, MessageBoxScript recording boxes and supplying queued answers,
 * real QMessageBox instances answered through a zero-delay timer, LoadPicture's two failure kinds,
 * and WrapCheckBox's height for width. Each data-driven slot reads its rows from the matching
 * _data slot through QFETCH. Tests that show a real box queue the timer before calling Show,
 * because Show blocks in the box's loop until the timer's action closes it.
 */
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Picture.h"
#include "platform/ui/WrapCheckBox.h"
#include "store/DbError.h"
#include "store/StringList.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <functional>

using Raise = std::function<void()>;
// Registers the callable type so a QTest data column can hold one throwing action per row.
Q_DECLARE_METATYPE(Raise)

// The desktop pieces every window stands on: the error edge of the handlers,
// scripted message boxes, picture files and the wrapping check box.
class TestPlatformUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void errorGuard_data();
    void errorGuard();
    void scriptedAnswers();
    void boxesAnswerEnterAndEscape_data();
    void boxesAnswerEnterAndEscape();
    void realBoxShowsTheDetailOnRequest_data();
    void realBoxShowsTheDetailOnRequest();
    void pictures_data();
    void pictures();
    void wrapCheckBox();
};

void TestPlatformUi::initTestCase()
{
    // errorGuard expects every error box's caption to equal this display name, so it is set once
    // before any row runs.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("题库训练"));
}

void TestPlatformUi::errorGuard_data()
{
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("message"); // empty: nothing raised
    QTest::addColumn<QString>("detail");  // behind the box's details button

    // An empty message marks the row where Run must finish the action and show no box.
    QTest::newRow("nothing raised") << Raise([] {}) << ""
                                    << "";
    QTest::newRow("database") << Raise([] { throw EDatabaseError("no such table: tabTestHis"); })
                              << "no such table: tabTestHis"
                              << "";
    // The engine's report, a statement included, is kept out of the
    // candidate's sight but at hand for whoever must fix the fault.
    QTest::newRow("database, from the engine")
        << Raise([] { throw EDatabaseError(SQLITE_BUSY, "database is locked (in statement: begin immediate)"); })
        << "题库正被其他程序使用，请稍后再试。"
        << "database is locked (in statement: begin immediate)";
    // Deleting index 3 of an empty list must raise the error whose text names that index.
    QTest::newRow("list index") << Raise([] {
        TStringList<int> list;
        list.Delete(3);
    }) << "List index out of bounds (3)"
                                << "";
    QTest::newRow("picture, Chinese text")
        << Raise([] { throw EPictureError("文件“a.png”不是可以显示的图片"); }) << "文件“a.png”不是可以显示的图片"
        << "";
    // A thrown int, outside std::exception, must still end in one box, with the generic text.
    QTest::newRow("not a std::exception") << Raise([] { throw 42; }) << "Unknown error"
                                          << "";
}

void TestPlatformUi::errorGuard()
{
    QFETCH(Raise, raise);
    QFETCH(QString, message);
    QFETCH(QString, detail);

    // The script exists before Run is called, so the box Run shows is recorded here instead of
    // waiting for a user.
    MessageBoxScript boxes;
    bool after = false;
    // after stays false when raise throws, which shows the rest of the action was skipped; Run's
    // result must match whether the action finished.
    const bool ran = ErrorGuard::Run(nullptr, [&] {
        raise();
        after = true;
    });
    QCOMPARE(ran, message.isEmpty());
    QCOMPARE(after, message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(boxes.shown().isEmpty());
        return;
    }
    // Exactly one box per failure, whatever its kind.
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().detail, detail);
    QCOMPARE(boxes.last().caption, QStringLiteral("题库训练"));
    QCOMPARE(boxes.last().icon, MessageBox::Icon::Error);
    QCOMPARE(boxes.last().buttons, MessageBox::Buttons::Ok);
}

void TestPlatformUi::scriptedAnswers()
{
    MessageBoxScript boxes;
    // One Yes is queued, so only the first Confirm takes it.
    boxes.answer(MessageBox::Result::Yes);
    QVERIFY(MessageBox::Confirm("第一问", "确认"));
    // With nothing queued a question is answered No, the answer that changes nothing.
    QVERIFY(!MessageBox::Confirm("第二问", "确认"));
    MessageBox::Notice("通知");
    // The notice is recorded too, after both questions, in the order shown.
    QCOMPARE(boxes.texts(), (QStringList{"第一问", "第二问", "通知"}));
    QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
    QCOMPARE(boxes.shown()[0].buttons, MessageBox::Buttons::YesNo);
    // Zero pending proves the single queued answer was used, not left for a later test.
    QCOMPARE(boxes.pending(), 0);
}

void TestPlatformUi::boxesAnswerEnterAndEscape_data()
{
    QTest::addColumn<MessageBox::Buttons>("buttons");
    // Kept as an int and cast back to Qt::Key at the click.
    QTest::addColumn<int>("key");
    QTest::addColumn<MessageBox::Result>("answer");

    using B = MessageBox::Buttons;
    using R = MessageBox::Result;
    QTest::newRow("notice, Enter") << B::Ok << int(Qt::Key_Return) << R::Ok;
    QTest::newRow("question, Enter") << B::YesNo << int(Qt::Key_Return) << R::Yes;
    QTest::newRow("question, Escape") << B::YesNo << int(Qt::Key_Escape) << R::No;
    // A question whose Yes gives something up is not answered Yes by Enter.
    QTest::newRow("question that gives up, Enter") << B::YesNoDefaultNo << int(Qt::Key_Return) << R::No;
    QTest::newRow("question that gives up, Escape") << B::YesNoDefaultNo << int(Qt::Key_Escape) << R::No;
}

// A real box, answered from the keyboard.
void TestPlatformUi::boxesAnswerEnterAndEscape()
{
    QFETCH(MessageBox::Buttons, buttons);
    QFETCH(int, key);
    QFETCH(MessageBox::Result, answer);

    bool pressed = false;
    // A zero-delay timer fires only once Show has entered the box's modal loop; pressed proves a
    // visible box was found at that moment.
    QTimer::singleShot(0, this, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                pressed = true;
                QTest::keyClick(box, static_cast<Qt::Key>(key));
            }
        }
    });
    // Show blocks until the key press closes the box, then returns the answer that key chose.
    QCOMPARE(MessageBox::Show("仍要退出吗？", "确认", buttons), answer);
    QVERIFY(pressed);
}

void TestPlatformUi::realBoxShowsTheDetailOnRequest_data()
{
    QTest::addColumn<QString>("detail");
    QTest::newRow("with a detail") << "database is locked (in statement: begin immediate)";
    QTest::newRow("without") << "";
}

// The box itself, as a user meets it: the text, and the detail only behind
// Qt's own details button, which a box without a detail does not have.
void TestPlatformUi::realBoxShowsTheDetailOnRequest()
{
    QFETCH(QString, detail);
    // The translated caption of Qt's details button, so the check follows the running language.
    const QString showDetails = QMessageBox::tr("Show Details...");
    QString shownText;
    QString shownDetail;
    bool detailsButton = false;
    // The locals are captured by reference; this is sound because Show does not return until this
    // action has run and closed the box.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) {
                continue;
            }
            shownText = box->text();
            shownDetail = box->detailedText();
            const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
            detailsButton = std::any_of(buttons.begin(), buttons.end(),
                                        [&](const QPushButton* b) { return b->text() == showDetails; });
            // Closing the box ends Show's modal loop; without it the test would wait forever.
            box->done(QMessageBox::Ok);
        }
    });
    MessageBox::Show(QStringLiteral("题库正被其他程序使用，请稍后再试。"), QStringLiteral("题库训练"),
                     MessageBox::Buttons::Ok, MessageBox::Icon::Error, nullptr, detail);
    QCOMPARE(shownText, QStringLiteral("题库正被其他程序使用，请稍后再试。"));
    QCOMPARE(shownDetail, detail);
    // The details button exists only when a detail was given.
    QCOMPARE(detailsButton, !detail.isEmpty());
}

void TestPlatformUi::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error"); // empty: loads

    QTest::newRow("png") << "a.png"
                         << "";
    QTest::newRow("jpeg") << "a.jpg"
                          << "";
    QTest::newRow("bitmap") << "a.bmp"
                            << "";
    QTest::newRow("png named .bmp") << "png.bmp"
                                    << "";
    // Contents that decode to no image raise a picture error, not a file error.
    QTest::newRow("garbage named .png") << "garbage.png"
                                        << "picture";
    QTest::newRow("empty file") << "empty.bmp"
                                << "picture";
    // A file that does not exist raises a file error instead.
    QTest::newRow("missing") << "missing.png"
                             << "file";
}

void TestPlatformUi::pictures()
{
    QFETCH(QString, file);
    QFETCH(QString, error);

    // The directory and every file in it are rebuilt for each row and removed when the row ends.
    QTemporaryDir dir;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath("a.png"), "PNG"));
    QVERIFY(image.save(dir.filePath("a.jpg"), "JPG"));
    QVERIFY(image.save(dir.filePath("a.bmp"), "BMP"));
    // PNG data under a .bmp name must still load at 30 by 20, so loading goes by the contents.
    QVERIFY(image.save(dir.filePath("png.bmp"), "PNG"));
    QFile garbage(dir.filePath("garbage.png"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("\x89PNG but then nothing of a picture");
    garbage.close();
    QFile empty(dir.filePath("empty.bmp"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    // A zero-length file, opened and closed with nothing written.
    empty.close();

    const QString path = dir.filePath(file);
    try {
        const QPixmap pixmap = LoadPicture(path);
        // Reached only when loading succeeded; a row expecting an error fails here with "loaded".
        QVERIFY2(error.isEmpty(), "loaded");
        QCOMPARE(pixmap.size(), QSize(30, 20));
    } catch (const EFileError& e) {
        QCOMPARE(error, QStringLiteral("file"));
        QVERIFY(QString::fromUtf8(e.what()).contains(path));
    } catch (const EPictureError& e) {
        QCOMPARE(error, QStringLiteral("picture"));
        QVERIFY(QString::fromUtf8(e.what()).contains(file));
    }
}

void TestPlatformUi::wrapCheckBox()
{
    const QString longText = QStringLiteral("A、企业应当以实际发生的交易或者事项为依据进行会计确认、计量和报告，如实反"
                                            "映符合确认和计量要求的各项会计要素及其他相关信息");
    WrapCheckBox box(longText);
    // The reference height: a short caption at 600 pixels takes a single line.
    const int oneLine = WrapCheckBox(QStringLiteral("A、短")).heightForWidth(600);
    QVERIFY(box.hasHeightForWidth());
    QVERIFY(box.heightForWidth(600) > oneLine);
    QVERIFY(box.heightForWidth(200) > box.heightForWidth(600));
    // At 4000 pixels the long caption fits on one line, so it takes the reference height.
    QVERIFY(box.heightForWidth(4000) == oneLine);
    // A one-line minimum: the height at a width is heightForWidth's to say.
    QCOMPARE(box.minimumSizeHint().height(), oneLine);

    // Sized to the height wanted at 300 pixels, so the caption wraps over several lines before the
    // clicks.
    box.resize(300, box.heightForWidth(300));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // A click on the last line of the caption toggles the box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() / 2, box.height() - 5));
    QVERIFY(box.isChecked());
    // A click near the top right corner, still inside the widget, toggles it back.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, 5));
    QVERIFY(!box.isChecked());
}

// QTEST_MAIN builds the QApplication that the widgets and top-level lookups need.
QTEST_MAIN(TestPlatformUi)
#include "tst_platformui.moc"
