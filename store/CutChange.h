#pragma once

#include <QString>

// What a change cut short (the program killed in a save, a power cut) left
// beside the bank: the engine's journal of the pages as they were before the
// change. The engine puts them back the first time it reads the bank, with
// the page size it is given, and trusts the journal for all it says: a
// journal that names another page size makes it read past its buffers, and
// one it cannot read through it drops, keeping the bank half changed. So the
// program reads the journal first, and hands the engine only one it can read
// as the bank's own.
struct TCutChange
{
    enum class State {
        None,       // nothing the engine would play back
        Readable,   // a journal of the bank's own, of pageSize pages
        Unreadable, // one the engine would take, which the program cannot read
    };

    State state = State::None;
    int pageSize = 0;
    // Where the engine keeps the journal: beside the file the bank's path
    // leads to, through any link.
    QString journal;
    // What is wrong with an unreadable journal, for whoever must look at it.
    QString fault;

    static TCutChange Find(const QString& bank);
};
