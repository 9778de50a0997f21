#pragma once

#include "store/Query.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// The data module: the one connection to Data/sys.mdb and the two queries
// through which every database operation of the program runs. No window
// issues SQL itself. Every failure of the database raises EDatabaseError.
class TDataModuleMain
{
public:
    TDataModuleMain();
    ~TDataModuleMain() = default;
    TDataModuleMain(const TDataModuleMain&) = delete;
    TDataModuleMain& operator=(const TDataModuleMain&) = delete;

    // Points the connection at ApplicationDir/Data/sys.mdb with the database
    // password; the connection opens on the first query.
    void DataModuleCreate();

    // Whether the bank can only be read (its file is write-protected): what a
    // run ends with cannot be kept. Opens the bank first.
    bool BankReadOnly();
    // The folder that holds the bank, and whether it takes new files: the
    // engine keeps each change in a journal it makes beside the bank, so in a
    // folder closed to writing every change is refused.
    QString BankFolder() const;
    bool BankFolderWritable() const;

    // Question text: the stored form and back (see store/Codec.h).
    QString EcStr(const QString& instr) const;
    QString DcStr(const QString& instr) const;
    // The same over a column's text as the engine holds it (UTF-8), without
    // making a QString of the stored value first.
    QString DcStr(QByteArrayView instr) const;

    // Catalogue, documents, account subjects and login.
    // The course, chapter and document lists are replaced only by a read
    // that succeeded whole: one the bank refuses raises and leaves its list
    // as the last good read left it, so that the pages' buttons still stand
    // for what they show.
    void GetKeChengInfo();
    void GetZhangJIe(const QString& KeChengID, const QString& kind);
    bool ShowLogin();
    bool ValidLogin(const QString& UserID, const QString& Pwd);
    void GetKaoShiDaGang();
    void GetHelpList();
    void GetKeMuList();

    // Question loading into ItemList.
    void AddItem(const QString& ZhangJieID, const QString& ItemKind, qint32 CNT, qint32 Rmd);
    void GetJHItemList();
    void GetCTItemList(const QString& CT_Start);
    // The same, keeping only the 1-based questions First to Last of the log in
    // log order (a question logged on several days counts once per day, and
    // one that gives no entry does not count). Only the questions kept are
    // read and built. Returns how many questions the log holds up to Last, so
    // that the caller can tell a First beyond them; nothing is loaded then.
    qint32 GetCTItemList(const QString& CT_Start, qint32 First, qint32 Last);

    // Question counts per type. A chapter or paper counts its question rows,
    // as its load takes rows; the two reviews count only the questions that
    // give entries, as they load and number them.
    void GetItemCnt(const QString& KeCheng_ID, const QString& ZhangJie_ID, qint32& ZongCnt, qint32& DanCnt,
                    qint32& DuoCnt, qint32& PanCnt, qint32& FenCnt);
    void GetJHItemCnt(qint32& ZongCnt, qint32& DanCnt, qint32& DuoCnt, qint32& PanCnt, qint32& FenCnt);
    void GetCTItemCnt(qint32& ZongCnt, qint32& DanCnt, qint32& DuoCnt, qint32& PanCnt, qint32& FenCnt,
                      const QString& StarStr);

    // Essence flags and the wrong-answer log, written from ItemList.
    void UpdateFav();
    void LogErrItem();

    // How a run's history row is stored: the first store of a run claims a
    // run id of its own (ClaimTestInfo), a later store of the same run, after
    // a review command, replaces the row stored under its id (InsertTestInfo).
    enum class RunRow { Claim, Replace };

    // The end of a practice run as one change: the history row
    // (ClaimTestInfo or InsertTestInfo, as row says), the essence flags
    // (UpdateFav) and today's wrongly answered questions (LogErrItem), kept
    // all together or not at all, so that a failure or a crash half-way never
    // leaves a history row without its flags and log. Arguments as
    // InsertTestInfo; returns the run id the row is stored under.
    QString SavePracticeRun(const QString& t_id, const QString& t_true, const QString& t_false, const QString& t_havdo,
                            const QString& t_notdo, const QString& t_time, const QString& t_type,
                            const QString& t_kecheng, const QString& t_zhangjie, qint64 t_score, RunRow row);

    // Study history.
    // Stores a run's row, replacing any row with the same run id.
    void InsertTestInfo(const QString& t_id, const QString& t_true, const QString& t_false, const QString& t_havdo,
                        const QString& t_notdo, const QString& t_time, const QString& t_type, const QString& t_kecheng,
                        const QString& t_zhangjie, qint64 t_score);
    // Stores the row of a run stored for the first time under the first run
    // id from t_id on that no row holds: t_id itself when it is free, else
    // the next free second. Two runs started in the same second, by two
    // copies of the program or one after the other, so keep a row each.
    // A claim refused after its commit went into a bank file that left the
    // path is tried again as the same run: where the file now at the path
    // holds the row that commit wrote, that row is replaced, not doubled.
    // Returns the run id the row is stored under.
    QString ClaimTestInfo(const QString& t_id, const QString& t_true, const QString& t_false, const QString& t_havdo,
                          const QString& t_notdo, const QString& t_time, const QString& t_type,
                          const QString& t_kecheng, const QString& t_zhangjie, qint64 t_score);
    // Replaces XueXiLogList with every stored row, newest first; a read the
    // bank refuses raises and leaves the list as it was.
    void GetXueXiLog();
    void DeleteXueXiLog();

    // The work factor of the hash that a login stored in the clear, or with a
    // smaller factor, is given when it is accepted.
    int PasswordWorkFactor() const { return m_passwordWorkFactor; }
    void SetPasswordWorkFactor(int iterations);

    // How a typed password is checked against a stored hash
    // (PasswordHash::Verify unless set otherwise, as a test does to watch the checks).
    using PasswordCheck = std::function<bool(const QString& password, const QString& stored)>;
    void SetPasswordCheck(PasswordCheck check) { m_passwordCheck = std::move(check); }

    // How a date range of the wrong-answer log is read, by its count and by
    // its load alike. By the day index: the range's rows are found by the
    // (day, question) index, which costs about the rows of the range. Whole
    // log: the log is read from its start (the load in log order up to the
    // last question it keeps, the count per question over the (question, day)
    // index), which costs about the rows before the range, or all of them.
    // Either gives the same result; by default each range is read the way
    // that costs less for its share of the log.
    enum class LogRead {
        ByCost,
        ByDayIndex,
        WholeLog,
    };
    void SetLogRead(LogRead read) { m_logRead = read; }
    // The way the last count or load of a range was read (never ByCost).
    LogRead LastLogRead() const { return m_lastLogRead; }

    // The connection comes first so that it outlives both queries.
    TConnection ADOConnection;
    TQuery ADOQueryM;
    TQuery ADOQuerySub;

private:
    // A history row, its values as InsertTestInfo takes them.
    struct TestRow
    {
        QString id, right, wrong, done, notDone, time, type, course, chapter;
        qint64 score = 0;
    };
    // A claim whose change is not yet known to be kept in the file at the
    // bank's path: the run id it was asked for and the row it wrote.
    struct PendingClaim
    {
        QString askedId;
        TestRow row;
    };
    // The history row's values as the named parameters of ADOQueryM.
    void bindTestRow(const TestRow& row);
    // The delete and the insert of a history row, inside the caller's transaction.
    void replaceTestRow(const TestRow& row);
    void insertTestRow(const TestRow& row);
    // Whether the bank holds this very row, every value alike.
    bool holdsTestRow(const TestRow& row);
    // After a matched login: replaces the password stored in the clear, or
    // with a smaller work factor, by today's hash, when the bank takes it.
    void storeStrongerHash(qint64 rowid, const QString& stored, const QString& Pwd);
    // The first run id from t_id on that no history row holds.
    QString freeTestId(const QString& t_id);
    // Whether the bank has the named index: a bank written before it existed
    // is read without it.
    bool HasIndex(const QString& name);
    // The way a range of the log from day on is read: by a load that keeps
    // its questions up to the keep-th, or (keep 0) by a count of the whole
    // range. Only the ways the bank's indexes allow are taken.
    LogRead ChooseLogRead(const QString& day, qint32 keep);

    QString m_textKey;
    int m_passwordWorkFactor;
    // What a user name that is not stored is checked against, so that its
    // refusal costs the hash work of a stored name's (PasswordHash::DummyHash).
    QString m_dummyPassHash;
    PasswordCheck m_passwordCheck;
    LogRead m_logRead = LogRead::ByCost;
    LogRead m_lastLogRead = LogRead::ByDayIndex;
    // Kept from a claim to the commit that keeps it in the file at the path;
    // still there when the commit went into a file that left the path (see
    // ClaimTestInfo).
    std::optional<PendingClaim> m_pendingClaim;
};
