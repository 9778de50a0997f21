#pragma once

#include <QString>

// Every table of the question bank, with the keys and indexes that the data
// module's statements are written against. The bank builder creates a bank
// from this text, so the queries and the indexes they rely on live together.
QString BankSchemaSql();
