#pragma once

#include "tools/bankbuilder/BankSource.h"

#include <QTemporaryDir>

#include <memory>

class TConnection;
class TDataModuleMain;

// A program folder of its own for one test: ApplicationDir points at a
// temporary folder holding Data/sys.mdb written from the given rows, and
// DataModuleMain is a fresh data module over it. Everything the fixture set
// up is undone when it goes away (global lists emptied, DataModuleMain reset).
class FixtureBank
{
public:
    // Login hashes of fixture banks use the least work factor, so that a
    // login check costs microseconds; the fixture's data module uses it too.
    static constexpr int kPasswordWorkFactor = 1000;

    explicit FixtureBank(const BankSource& source = BankSource());
    ~FixtureBank();
    FixtureBank(const FixtureBank&) = delete;
    FixtureBank& operator=(const FixtureBank&) = delete;

    QString dir() const { return m_dir.path(); }
    QString bankPath() const;
    TDataModuleMain& db() { return *m_db; }

    // Writes the rows again over the bank file (with a new data module).
    void rewrite(const BankSource& source);
    // The same with the page size given (TConnection::LegacyBankPageSize for
    // a bank as the first releases wrote it).
    void rewrite(const BankSource& source, int pageSize);

    // Runs sql straight on the bank with the engine (for checks and for
    // breaking the bank on purpose), bypassing the data module.
    void exec(const QString& sql);
    // The column named c0 of every row of sql, as text ("select X as c0 ...").
    QStringList column(const QString& sql);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDataModuleMain> m_db;
};

// While an instance lives, the bank refuses every change the fixture's data
// module tries, for one of the causes a candidate meets: the bank is
// write-protected (ReadOnly), or another copy of the program holds it for a
// change of its own (Locked; the data module then gives up at once rather
// than wait). Reads of the data module go on under ReadOnly; under Locked the
// bank cannot be read either (FixtureBank::column included) until Lift().
class RefusedWrites
{
public:
    enum class Cause { ReadOnly, Locked };

    RefusedWrites(FixtureBank& bank, Cause cause);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    // Removes the cause: the next change goes through.
    void Lift();

private:
    FixtureBank& m_bank;
    Cause m_cause;
    std::unique_ptr<TConnection> m_other; // the other copy, while it holds the bank
    bool m_lifted = false;
};

// The column named c0 of every row of sql on the bank file at path (a copy,
// or a file moved away from the fixture's path), straight with the engine.
QStringList BankColumn(const QString& path, const QString& sql);

// Empties every global list of the store.
void ClearGlobalLists();

// Small row builders for fixtures.
QuestionRow MakeQuestion(const QString& id, const QString& chapterId, const QString& type, int score = 1,
                         const QString& answer = QStringLiteral("A"));
