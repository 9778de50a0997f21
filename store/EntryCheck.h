#pragma once

#include "store/Query.h"

#include <QString>

class TDataModuleMain;

// Whether a question gives any entry in a run, told from its row before the
// question is read whole, so that the reviews count and number only questions
// that show something: a choice question always does, a calculation question
// when one of its parts is present, a case question when it has a
// sub-question; a question of any other type never does.
class TEntryCheck
{
public:
    // The columns that a statement over tabItem, named i, adds for the check.
    // The parts are read only for a calculation question and the sub-questions
    // looked up only for a case question, so that a choice question is still
    // answered from an index.
    static QString Columns();
    // Binds the type codes that Columns() names.
    static void BindTypes(TQuery& query);

    // The check's columns in the open query.
    explicit TEntryCheck(const TQuery& query);

    // Whether the question of the query's current row, of the given type,
    // gives entries.
    bool GivesEntries(const TDataModuleMain& dm, const TQuery& query, const QString& type) const;

private:
    int m_parts[6];
    int m_subs;
};
