// bankinfo PROGRAM_DIR
//
// Shows what the program will see of the bank in PROGRAM_DIR/Data/sys.mdb:
// everything is read through the data module, so the database password, the
// text key and the queries are those of the program itself.

#include "store/Codes.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Globals.h"
#include "store/Int32Range.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

void print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

QString counts(const QString& courseId, const QString& chapterId)
{
    qint32 zong = 0, dan = 0, duo = 0, pan = 0, fen = 0;
    DataModuleMain->GetItemCnt(courseId, chapterId, zong, dan, duo, pan, fen);
    return QStringLiteral("单选 %1  多选 %2  判断 %3  分析 %4  共 %5")
        .arg(dan)
        .arg(duo)
        .arg(pan)
        .arg(fen)
        .arg(CountTotal(dan, duo, pan, fen));
}

void printChapters(const TKeCheng& course, const QString& kind, const QString& caption)
{
    DataModuleMain->GetZhangJIe(course.KeChengID, kind);
    print(QStringLiteral("  %1：%2 个").arg(caption).arg(ZhangJieList.Count()));
    for (int i = 0; i < ZhangJieList.Count(); ++i) {
        const TZhangJie& chapter = *ZhangJieList.Objects(i);
        print(QStringLiteral("    [%1] %2  —  %3")
                  .arg(chapter.ZhangJieID, chapter.ZhangJieName, counts(course.KeChengID, chapter.ZhangJieID)));
    }
}

// The first single-choice question of the first practice chapter, decoded, to
// show that the text key matches the bank.
void printSample()
{
    if (KeChengList.IsEmpty()) {
        return;
    }
    DataModuleMain->GetZhangJIe(KeChengList.Objects(0)->KeChengID, KeChengTypeZhangJie);
    if (ZhangJieList.IsEmpty()) {
        return;
    }
    const TZhangJie& chapter = *ZhangJieList.Objects(0);
    ItemList.Clear();
    DataModuleMain->AddItem(chapter.ZhangJieID, ItemTypeDanXuan, 1, 0);
    print(QString());
    if (ItemList.IsEmpty()) {
        print(QStringLiteral("章节“%1”没有单选题。").arg(chapter.ZhangJieName));
        return;
    }
    const TItem& item = *ItemList.Objects(0);
    print(QStringLiteral("章节“%1”的第一道单选题 [%2]：").arg(chapter.ZhangJieName, item.ItemID));
    print(QStringLiteral("  %1").arg(item.ItemDetail));
    const QString letters = QStringLiteral("ABCDEF");
    for (int i = 0; i < 6; ++i) {
        if (!IsAbsentText(item.Option(i))) {
            print(QStringLiteral("  %1. %2").arg(letters[i]).arg(item.Option(i)));
        }
    }
    print(QStringLiteral("  答案：%1").arg(item.ItemAnswer));
    ItemList.Clear();
}

void printDocuments(const QString& caption, const QStringList& triples)
{
    print(QStringLiteral("%1：%2 篇").arg(caption).arg(triples.size() / 3));
    for (qsizetype i = 0; i + 2 < triples.size(); i += 3) {
        const bool local = triples[i + 2].toUpper() == QLatin1String("TRUE");
        print(
            QStringLiteral("  %1  %2%3").arg(triples[i], local ? QStringLiteral("html/") : QString(), triples[i + 1]));
    }
}

void printBank()
{
    print(QStringLiteral("题库：%1")
              .arg(QDir::toNativeSeparators(AppPath(QStringLiteral("Data"), QStringLiteral("sys.mdb")))));
    DataModuleMain->GetKeChengInfo();
    print(QStringLiteral("课程：%1 门").arg(KeChengList.Count()));
    for (int i = 0; i < KeChengList.Count(); ++i) {
        const TKeCheng& course = *KeChengList.Objects(i);
        print(QString());
        print(QStringLiteral("课程 [%1] %2").arg(course.KeChengID, course.KeChengName));
        printChapters(course, KeChengTypeZhangJie, QStringLiteral("章节练习"));
        printChapters(course, KeChengTypeShiJuan, QStringLiteral("模拟试卷"));
    }
    printSample();

    print(QString());
    KeMuList.Clear();
    DataModuleMain->GetKeMuList();
    print(QStringLiteral("会计科目：%1 个").arg(KeMuList.Count()));
    DataModuleMain->GetKaoShiDaGang();
    printDocuments(QStringLiteral("考试大纲"), KaoShiDaGangList);
    DataModuleMain->GetHelpList();
    printDocuments(QStringLiteral("帮助"), HelpList);
    print(DataModuleMain->ShowLogin() ? QStringLiteral("登录：需要") : QStringLiteral("登录：不需要"));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: bankinfo PROGRAM_DIR\n", stderr);
        return 1;
    }
    // The program's folder as the program itself sets it: absolute, no trailing separator.
    ApplicationDir = QDir::cleanPath(QDir(QDir::fromNativeSeparators(args[1])).absolutePath());
    int status = 0;
    auto dataModule = std::make_unique<TDataModuleMain>();
    DataModuleMain = dataModule.get();
    try {
        printBank();
    } catch (const EDatabaseError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.Message().toUtf8().constData());
        status = 1;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    DataModuleMain = nullptr;
    return status;
}
