/*
 * Checks how the data module fills the program's shared lists of courses, chapters and papers,
 * documents and account subjects, and how it handles logins. Each slot builds a FixtureBank from a
 * BankSource, calls a load or login method on the TDataModuleMain the bank holds, and then checks
 * the global lists or rows read back through bank.column. The globals outlive each bank, so one
 * slot or data row can find what an earlier one left in them. The login slots install their own
 * password check through SetPasswordCheck, to count the hash checks or to change a stored row
 * partway through a login.
 */
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/Globals.h"
#include "store/PasswordHash.h"
#include "store/Settings.h"
#include "tests/support/FixtureBank.h"

#include <QtTest>

#include <functional>

// Courses, chapters and papers, documents, account subjects and the login,
// each read from a small bank of its own.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void coursesComeInDescendingTextOrderOfId();
    void courseReloadReplacesThePreviousLoad();
    void chaptersOfOneKindInAscendingTextOrderOfId_data();
    void chaptersOfOneKindInAscendingTextOrderOfId();
    void documentsGiveThreeStringsPerRow_data();
    void documentsGiveThreeStringsPerRow();
    void accountSubjectsAppendGroupedByParent();
    void showLoginTellsWhetherALoginIsStored();
    void showLoginLeavesTheQueryOpenForTheNextOperation();
    void validLoginTakesTypedTextsAsText_data();
    void validLoginTakesTypedTextsAsText();
    void everyRefusalCostsAHashCheck_data();
    void everyRefusalCostsAHashCheck();
    void aMissingTableRaises();
    void aRefusedReadKeepsTheLastGoodList_data();
    void aRefusedReadKeepsTheLastGoodList();
    void loginStoredInTheClearIsHashedWhenAccepted_data();
    void loginStoredInTheClearIsHashedWhenAccepted();
    void olderHashIsUpgradedOnLogin();
    void aPasswordChangedSinceItWasReadIsKept();
    void newHashesUseTodaysWorkFactor();
};

namespace {

// Copies the ids out of the global KeChengList in its current order, so a comparison checks order
// as well as content.
QStringList courseIds()
{
    QStringList ids;
    for (int i = 0; i < KeChengList.Count(); ++i) {
        ids << KeChengList.Objects(i)->KeChengID;
    }
    return ids;
}

QStringList chapterIds()
{
    QStringList ids;
    for (int i = 0; i < ZhangJieList.Count(); ++i) {
        ids << ZhangJieList.Objects(i)->ZhangJieID;
    }
    return ids;
}

// The ids sort differently as text and as numbers: as text "10" < "2" < "9". Kind "1" rows are
// chapters and kind "2" rows are papers. C2 has its own chapter "1", so loading C1 also checks
// that the load filters by course.
BankSource chapterBank()
{
    BankSource s;
    s.courses = {{"C1", "会计基础", ""}, {"C2", "财经法规与会计职业道德", ""}};
    s.chapters = {{"9", "第九章", "C1", "1"},  {"10", "第十章", "C1", "1"}, {"2", "第二章", "C1", "1"},
                  {"P2", "试卷二", "C1", "2"}, {"P1", "试卷一", "C1", "2"}, {"1", "他科第一章", "C2", "1"}};
    return s;
}

// Two rows share the name admin, so a login must try every row of a name. The row for o'brien has
// quotes in both the name and the password, and a percent sign in the password.
BankSource loginBank()
{
    BankSource s;
    s.logins = {{"admin", "secret"}, {"o'brien", "50%' or '1'='1"}, {"admin", "other"}};
    return s;
}

} // namespace

void TestCatalogue::coursesComeInDescendingTextOrderOfId()
{
    BankSource s;
    s.courses = {{"9", "会计基础", "doc9.html"}, {"10", "财经法规", ""}, {"2", "会计基础", "doc2.html"}};
    FixtureBank bank(s);

    bank.db().GetKeChengInfo();

    // Descending text order: "9" > "2" > "10", which is not the numeric order.
    QCOMPARE(courseIds(), (QStringList{"9", "2", "10"}));
    const TKeCheng* first = KeChengList.Objects(0);
    QCOMPARE(first->KeChengName, QStringLiteral("会计基础"));
    QCOMPARE(first->KeChengDocUrl, QStringLiteral("doc9.html"));
    // Two courses of one name stay two entries; a lookup finds the first.
    QCOMPARE(KeChengList.Strings(1), QStringLiteral("会计基础"));
    // The lookup returns the first match, index 0, even though index 1 has the same name.
    QCOMPARE(KeChengList.IndexOf(QStringLiteral("会计基础")), 0);
}

void TestCatalogue::courseReloadReplacesThePreviousLoad()
{
    BankSource s;
    s.courses = {{"1", "会计基础", ""}, {"2", "财经法规", ""}};
    FixtureBank bank(s);

    bank.db().GetKeChengInfo();
    bank.db().GetKeChengInfo();
    // Loading twice gives two entries, not four, so each load clears the list before it fills it.
    QCOMPARE(courseIds(), (QStringList{"2", "1"}));

    bank.exec(QStringLiteral("delete from tabMoudle"));
    // With no rows left, the reload still empties the list rather than keeping the earlier
    // entries.
    bank.db().GetKeChengInfo();
    QCOMPARE(KeChengList.Count(), 0);
}

void TestCatalogue::chaptersOfOneKindInAscendingTextOrderOfId_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("ids");

    // Ascending text order puts "10" before "2" before "9".
    QTest::newRow("practice chapters") << "C1"
                                       << "1" << QStringList{"10", "2", "9"};
    QTest::newRow("exam papers") << "C1"
                                 << "2" << QStringList{"P1", "P2"};
    QTest::newRow("other course") << "C2"
                                  << "1" << QStringList{"1"};
    QTest::newRow("no papers of the course") << "C2"
                                             << "2" << QStringList{};
    QTest::newRow("unknown course") << "C9"
                                    << "1" << QStringList{};
    // The values are bound, so a quote is just part of an id that matches nothing.
    QTest::newRow("quote in the id") << "C1' or '1'='1"
                                     << "1" << QStringList{};
}

void TestCatalogue::chaptersOfOneKindInAscendingTextOrderOfId()
{
    QFETCH(QString, course);
    QFETCH(QString, kind);
    QFETCH(QStringList, ids);
    // A fresh bank for each row, so a row's writes never reach the next row.
    FixtureBank bank(chapterBank());

    // A previous load of the other kind is replaced, never added to.
    bank.db().GetZhangJIe(QStringLiteral("C1"), kind == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
    // The load under test. Its result must replace the load of the other kind made just above.
    bank.db().GetZhangJIe(course, kind);

    QCOMPARE(chapterIds(), ids);
    for (int i = 0; i < ZhangJieList.Count(); ++i) {
        const TZhangJie* chapter = ZhangJieList.Objects(i);
        // Each entry's string is the chapter name, and its object carries the course and kind it
        // was loaded for.
        QCOMPARE(ZhangJieList.Strings(i), chapter->ZhangJieName);
        QCOMPARE(chapter->KeChengID, course);
        QCOMPARE(chapter->KeChengType, kind);
    }
}

void TestCatalogue::documentsGiveThreeStringsPerRow_data()
{
    QTest::addColumn<bool>("help");
    QTest::newRow("exam guide") << false;
    QTest::newRow("help") << true;
}

void TestCatalogue::documentsGiveThreeStringsPerRow()
{
    QFETCH(bool, help);
    BankSource s;
    std::vector<DocumentRow> rows = {{"考试大纲", "dagang.html", "TRUE"},
                                     {"官方网站", "https://example.org/", "FALSE"}};
    (help ? s.helps : s.guides) = rows;
    FixtureBank bank(s);
    QStringList& list = help ? HelpList : KaoShiDaGangList;
    // Chooses the loader that matches the list bound above, so the rest of the slot is the same
    // for both rows.
    auto load = [&] { help ? bank.db().GetHelpList() : bank.db().GetKaoShiDaGang(); };

    load();
    // A second load still gives six strings, not twelve, so the list is replaced.
    load();
    // Each row adds its three columns in order, name, address and flag, one after another in a
    // flat list.
    QCOMPARE(list, (QStringList{"考试大纲", "dagang.html", "TRUE", "官方网站", "https://example.org/", "FALSE"}));
    // The other document list is not touched.
    QVERIFY((help ? KaoShiDaGangList : HelpList).isEmpty());

    bank.exec(help ? QStringLiteral("delete from tabHelp") : QStringLiteral("delete from tabKaoShiZhiNan"));
    load();
    // With the table emptied, the load clears the list rather than keeping the last result.
    QVERIFY(list.isEmpty());
}

void TestCatalogue::accountSubjectsAppendGroupedByParent()
{
    BankSource s;
    // The rows are stored out of order, both by parent and by child.
    s.accounts = {{"2202", "应付账款", "220202", "乙公司"},
                  {"1122", "应收账款", "112202", "丁公司"},
                  {"2202", "应付账款", "220201", "甲公司"},
                  {"1122", "应收账款", "112201", "丙公司"}};
    FixtureBank bank(s);

    bank.db().GetKeMuList();
    QCOMPARE(KeMuList.Count(), 4);
    QStringList children;
    for (int i = 0; i < KeMuList.Count(); ++i) {
        children << KeMuList.Objects(i)->CKMID;
        QCOMPARE(KeMuList.Strings(i), KeMuList.Objects(i)->CKMName);
    }
    // The result follows the child ids, and here that also groups the children under each parent:
    // 1122 comes before 2202.
    QCOMPARE(children, (QStringList{"112201", "112202", "220201", "220202"}));
    const TKeMu* first = KeMuList.Objects(0);
    QCOMPARE(first->PKMID, QStringLiteral("1122"));
    QCOMPARE(first->PKMName, QStringLiteral("应收账款"));
    QCOMPARE(first->CKMName, QStringLiteral("丙公司"));

    // The picker empties the list itself; a second call appends.
    bank.db().GetKeMuList();
    // 4 + 4: the second call adds its rows after the first call's rows.
    QCOMPARE(KeMuList.Count(), 8);
    // The appended block starts at index 4 with the same first child as before.
    QCOMPARE(KeMuList.Objects(4)->CKMID, QStringLiteral("112201"));
}

void TestCatalogue::showLoginTellsWhetherALoginIsStored()
{
    // A bank with no login rows.
    FixtureBank bank;
    QVERIFY(!bank.db().ShowLogin());

    BankSource s;
    // One row with an empty name and password is enough, so ShowLogin asks only whether a row
    // exists, not what it holds.
    s.logins = {{"", ""}};
    bank.rewrite(s);
    QVERIFY(bank.db().ShowLogin());
}

void TestCatalogue::showLoginLeavesTheQueryOpenForTheNextOperation()
{
    BankSource s = loginBank();
    s.courses = {{"1", "会计基础", ""}};
    FixtureBank bank(s);

    QVERIFY(bank.db().ShowLogin());
    // The shared query is still active after ShowLogin returns.
    QVERIFY(bank.db().ADOQueryM.Active());

    // A read and a write after it both run normally.
    bank.db().GetKeChengInfo();
    QCOMPARE(courseIds(), QStringList{"1"});
    QVERIFY(bank.db().ValidLogin(QStringLiteral("admin"), QStringLiteral("secret")));
    // A write through the same module after ShowLogin. The next line reads the new row's id back
    // from the bank.
    bank.db().InsertTestInfo("20240301080000", "1", "0", "1", "0", "00:01:00", "章节练习", "会计基础", "第一章", 2);
    QCOMPARE(bank.column(QStringLiteral("select TEST_ID as c0 from tabTestHis")), QStringList{"20240301080000"});
}

void TestCatalogue::validLoginTakesTypedTextsAsText_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("valid");

    QTest::newRow("stored pair") << "admin"
                                 << "secret" << true;
    // A second row with the same name is also accepted, so the rows of a name are tried one by
    // one.
    QTest::newRow("second row of the same name") << "admin"
                                                 << "other" << true;
    QTest::newRow("wrong password") << "admin"
                                    << "secreT" << false;
    QTest::newRow("empty password") << "admin"
                                    << "" << false;
    // o'brien's password under admin's name is refused, so a name and a password must match within
    // the same row.
    QTest::newRow("password of another user") << "admin"
                                              << "50%' or '1'='1" << false;
    QTest::newRow("unknown user") << "nobody"
                                  << "secret" << false;
    QTest::newRow("quotes stored and typed") << "o'brien"
                                             << "50%' or '1'='1" << true;
    // The quote is bound as part of the name, so no row matches it.
    QTest::newRow("injection in the name") << "x' or '1'='1"
                                           << "secret" << false;
    QTest::newRow("injection in the password") << "admin"
                                               << "' or ''='" << false;
    QTest::newRow("comment in the name") << "admin'--"
                                         << "" << false;
    // A percent sign in the name does not match other names as a pattern.
    QTest::newRow("wildcard name") << "%"
                                   << "secret" << false;
}

void TestCatalogue::validLoginTakesTypedTextsAsText()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, valid);
    FixtureBank bank(loginBank());

    QCOMPARE(bank.db().ValidLogin(user, password), valid);
    // Nothing typed changes the stored pairs.
    QCOMPARE(bank.column(QStringLiteral("select count(*) as c0 from tabUserLogin")), QStringList{"3"});
    QVERIFY(bank.db().ShowLogin());
}

// A refusal takes the same hash work whether or not the name is stored, so
// that how long it takes tells nobody which names exist.
void TestCatalogue::everyRefusalCostsAHashCheck_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("inTheClear"); // the user's password stored in the clear first
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("checks");

    // One check against o'brien's single stored hash.
    QTest::newRow("wrong password") << "o'brien"
                                    << "secret" << false << false << 1;
    QTest::newRow("name not stored") << "nobody"
                                     << "secret" << false << false << 1;
    QTest::newRow("empty name") << ""
                                << "" << false << false << 1;
    // Even when the stored password is plain text, the refusal still runs one check against a hash
    // at the work factor.
    QTest::newRow("wrong password, stored in the clear") << "o'brien"
                                                         << "secret" << true << false << 1;
    // Both admin rows are checked before the login is refused.
    QTest::newRow("every row of the name") << "admin"
                                           << "wrong" << false << false << 2;
    QTest::newRow("stored pair") << "o'brien"
                                 << "50%' or '1'='1" << false << true << 1;
}

void TestCatalogue::everyRefusalCostsAHashCheck()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, inTheClear);
    QFETCH(bool, valid);
    QFETCH(int, checks);
    FixtureBank bank(loginBank());
    if (inTheClear) {
        // The quote in the name is doubled for the SQL literal.
        bank.exec(QStringLiteral("update tabUserLogin set UserPass = 'plain' where UserName = 'o''brien'"));
    }
    // A snapshot of every pair. After the call it shows that none was rewritten, both for a
    // refusal and for a login accepted at the bank's own work factor.
    const QStringList before =
        bank.column(QStringLiteral("select UserName || '=' || UserPass as c0 from tabUserLogin"));
    QStringList checked;
    // Wraps the real check and records each stored value it is given, so the slot can count the
    // checks and inspect their work factors.
    bank.db().SetPasswordCheck([&checked](const QString& typed, const QString& stored) {
        checked << stored;
        return PasswordHash::Verify(typed, stored);
    });

    QCOMPARE(bank.db().ValidLogin(user, password), valid);
    QCOMPARE(checked.size(), checks);
    // Each check is a full one, at the work factor a stored hash has.
    for (const QString& stored : std::as_const(checked)) {
        QCOMPARE(PasswordHash::Iterations(stored), FixtureBank::kPasswordWorkFactor);
    }
    QCOMPARE(bank.column(QStringLiteral("select UserName || '=' || UserPass as c0 from tabUserLogin")), before);
}

void TestCatalogue::aMissingTableRaises()
{
    FixtureBank bank(chapterBank());
    // A good first load, so the list holds "10", "2", "9" before the table goes.
    bank.db().GetZhangJIe(QStringLiteral("C1"), QStringLiteral("1"));
    bank.exec(QStringLiteral("drop table tabZhangJie"));

    // Reading a missing table raises EDatabaseError instead of giving an empty list.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bank.db().GetZhangJIe(QStringLiteral("C1"), QStringLiteral("1")));
    // The last good load stays as it was.
    QCOMPARE(chapterIds(), (QStringList{"10", "2", "9"}));
    // The next operation starts over.
    bank.db().GetKeChengInfo();
    // chapterBank holds two courses, so this load ran normally after the failure.
    QCOMPARE(KeChengList.Count(), 2);
}

namespace {

// The lists a page shows buttons for, by their place in the test's table.
enum ShownList { Courses, Chapters, Guide, Help };

} // namespace

// Another copy of the program holds the bank while a list is read: the read
// raises and the list stays as the last good read left it, since the pages
// still show buttons that stand for its entries. Once the bank is free the
// next read replaces it.
void TestCatalogue::aRefusedReadKeepsTheLastGoodList_data()
{
    QTest::addColumn<int>("list");
    QTest::newRow("courses") << int(Courses);
    QTest::newRow("chapters") << int(Chapters);
    QTest::newRow("exam guide") << int(Guide);
    QTest::newRow("help") << int(Help);
}

void TestCatalogue::aRefusedReadKeepsTheLastGoodList()
{
    QFETCH(int, list);
    BankSource s = chapterBank();
    s.guides = {{"考试大纲", "dagang.html", "TRUE"}, {"报考指南", "baokao.html", "TRUE"}};
    s.helps = {{"使用帮助", "help.html", "TRUE"}, {"官方网站", "https://example.org/", "FALSE"}};
    FixtureBank bank(s);
    TDataModuleMain& db = bank.db();
    // One loader per ShownList value, in the same order.
    const std::function<void()> loads[] = {
        [&db] { db.GetKeChengInfo(); },
        [&db] { db.GetZhangJIe(QStringLiteral("C1"), QStringLiteral("1")); },
        [&db] { db.GetKaoShiDaGang(); },
        [&db] { db.GetHelpList(); },
    };
    // Reads back the list that the loader with the same index fills.
    const std::function<QStringList()> listed[] = {courseIds, chapterIds, [] { return KaoShiDaGangList; },
                                                   [] { return HelpList; }};
    const std::function<void()>& load = loads[list];

    load();
    const QStringList before = listed[list]();
    // The first load must fill the list, or the later comparison would show nothing.
    QVERIFY(!before.isEmpty());

    // While refusal exists the bank is held as locked, and the read must raise.
    RefusedWrites refusal(bank, RefusedWrites::Cause::Locked);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, load());
    QCOMPARE(listed[list](), before);

    // Frees the bank again before the tables are emptied.
    refusal.Lift();
    // All four tables are emptied, so whichever list this row uses can show that it was replaced
    // by coming back empty.
    for (const char* table : {"tabMoudle", "tabZhangJie", "tabKaoShiZhiNan", "tabHelp"}) {
        bank.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    }
    load();
    QCOMPARE(listed[list](), QStringList());
}

namespace {

// Returns the first row's password for the name, by rowid, which for admin is the row that held
// "secret". Quotes in the name are doubled for the literal. With no row it returns an empty
// string.
QString storedPassword(FixtureBank& bank, const QString& user)
{
    const QStringList values =
        bank.column(QStringLiteral("select UserPass as c0 from tabUserLogin where UserName = '%1' order by rowid")
                        .arg(QString(user).replace(QLatin1Char('\''), QStringLiteral("''"))));
    return values.value(0);
}

} // namespace

// A bank in the original format keeps the password in the clear: it is
// accepted, and replaced by its hash in the same step.
void TestCatalogue::loginStoredInTheClearIsHashedWhenAccepted_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::newRow("the password") << "secret"
                                  << "secret" << true;
    QTest::newRow("empty password") << ""
                                    << "" << true;
    QTest::newRow("another password") << "secret"
                                      << "Secret" << false;
    QTest::newRow("a prefix") << "secret"
                              << "secre" << false;
}

void TestCatalogue::loginStoredInTheClearIsHashedWhenAccepted()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    FixtureBank bank(loginBank());
    // Only admin's first row is set to plain text, so the "other" row stays as it was.
    bank.exec(QStringLiteral("update tabUserLogin set UserPass = '%1' where rowid = "
                             "(select min(rowid) from tabUserLogin where UserName = 'admin')")
                  .arg(stored));

    QCOMPARE(bank.db().ValidLogin(QStringLiteral("admin"), typed), valid);
    const QString after = storedPassword(bank, QStringLiteral("admin"));
    if (!valid) {
        // A refused plain password is left exactly as it was stored.
        QCOMPARE(after, stored);
        return;
    }
    // On success the plain text has become a hash, at the bank's work factor, that verifies the
    // typed password.
    QVERIFY2(PasswordHash::IsHash(after), qPrintable(after));
    QCOMPARE(PasswordHash::Iterations(after), FixtureBank::kPasswordWorkFactor);
    QVERIFY(PasswordHash::Verify(typed, after));
    // Accepted again, now through the hash; the plain text is gone for good.
    QVERIFY(bank.db().ValidLogin(QStringLiteral("admin"), typed));
    // The second login goes through the hash and does not write a new one.
    QCOMPARE(storedPassword(bank, QStringLiteral("admin")), after);
    // No row holds the plain text any more. For the empty password this counts rows whose password
    // is ''.
    QCOMPARE(bank.column(QStringLiteral("select count(*) as c0 from tabUserLogin where UserPass = '%1'").arg(stored)),
             QStringList{"0"});
}

void TestCatalogue::olderHashIsUpgradedOnLogin()
{
    FixtureBank bank(loginBank());
    const QString old = storedPassword(bank, QStringLiteral("admin"));
    QCOMPARE(PasswordHash::Iterations(old), FixtureBank::kPasswordWorkFactor);
    // Doubling the module's work factor makes every stored hash weaker than what the module now
    // wants.
    bank.db().SetPasswordWorkFactor(2 * FixtureBank::kPasswordWorkFactor);

    // A wrong password changes nothing.
    QVERIFY(!bank.db().ValidLogin(QStringLiteral("admin"), QStringLiteral("wrong")));
    QCOMPARE(storedPassword(bank, QStringLiteral("admin")), old);

    QVERIFY(bank.db().ValidLogin(QStringLiteral("admin"), QStringLiteral("secret")));
    const QString upgraded = storedPassword(bank, QStringLiteral("admin"));
    // A correct login rewrites admin's row with a hash at the new factor.
    QCOMPARE(PasswordHash::Iterations(upgraded), 2 * FixtureBank::kPasswordWorkFactor);
    QVERIFY(PasswordHash::Verify(QStringLiteral("secret"), upgraded));
    // The other rows are untouched.
    QCOMPARE(PasswordHash::Iterations(storedPassword(bank, QStringLiteral("o'brien"))),
             FixtureBank::kPasswordWorkFactor);

    // A hash as strong as today's stays as it is.
    QVERIFY(bank.db().ValidLogin(QStringLiteral("admin"), QStringLiteral("secret")));
    QCOMPARE(storedPassword(bank, QStringLiteral("admin")), upgraded);
}

// Another copy of the program stores a new password for the user between the
// login's read of the stored hash and its write of the stronger one: the
// newer password stays, and the stronger hash of the old one is not written.
void TestCatalogue::aPasswordChangedSinceItWasReadIsKept()
{
    FixtureBank bank(loginBank());
    bank.db().SetPasswordWorkFactor(2 * FixtureBank::kPasswordWorkFactor);
    // The password the other copy stores, hashed at the old factor.
    const QString newer = PasswordHash::Hash(QStringLiteral("changed"), FixtureBank::kPasswordWorkFactor);
    // Plays the other copy: as soon as admin's hash matches, it writes the newer hash before
    // ValidLogin can store the stronger one.
    bank.db().SetPasswordCheck([&](const QString& typed, const QString& stored) {
        const bool matched = PasswordHash::Verify(typed, stored);
        if (matched) {
            bank.exec(QStringLiteral("update tabUserLogin set UserPass = '%1' where rowid = "
                                     "(select min(rowid) from tabUserLogin where UserName = 'admin')")
                          .arg(newer));
        }
        return matched;
    });

    QVERIFY(bank.db().ValidLogin(QStringLiteral("admin"), QStringLiteral("secret")));
    // The row still holds newer, not a stronger hash of "secret".
    QCOMPARE(storedPassword(bank, QStringLiteral("admin")), newer);
}

void TestCatalogue::newHashesUseTodaysWorkFactor()
{
    // With the variable unset, the default work factor applies.
    qunsetenv("TRAINER_PASSWORD_ITERATIONS");
    QCOMPARE(PasswordHash::DefaultIterations, 600000);
    QCOMPARE(Settings::PasswordWorkFactor(), PasswordHash::DefaultIterations);
    // A new module takes its work factor from Settings.
    QCOMPARE(TDataModuleMain().PasswordWorkFactor(), PasswordHash::DefaultIterations);
    const QString hash = PasswordHash::Hash(QStringLiteral("secret"));
    QCOMPARE(PasswordHash::Iterations(hash), PasswordHash::DefaultIterations);
    QVERIFY(PasswordHash::Verify(QStringLiteral("secret"), hash));
    QVERIFY(!PasswordHash::Verify(QStringLiteral("secreT"), hash));

    // The setting lowers it, never below the least the hash allows.
    qputenv("TRAINER_PASSWORD_ITERATIONS", "10");
    // A value below the minimum is raised to MinimumIterations.
    QCOMPARE(Settings::PasswordWorkFactor(), PasswordHash::MinimumIterations);
    // Clears the variable again so it reaches no later run in this process.
    qunsetenv("TRAINER_PASSWORD_ITERATIONS");
}

// Runs the slots in the order they are declared, without a GUI application.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
