#pragma once

#include "store/Records.h"
#include "store/StringList.h"

#include <QString>
#include <QStringList>

class TDataModuleMain;

// Program-wide state, one of each for the life of the program.

// The program's folder, without a trailing separator: root of Data/, image/ and html/.
extern QString ApplicationDir;
// Outcome of the login window; start-up ends the program when it is false.
extern bool CanLogin;

extern TStringList<TKeCheng> KeChengList;   // key: course name
extern TStringList<TZhangJie> ZhangJieList; // key: chapter or paper name (the last load of either page)
extern TStringList<TItem> ItemList;         // key: question id; the entries of the current or last run
extern TStringList<TKeMu> KeMuList;         // key: child account name
extern TStringList<TXueXiLog> XueXiLogList; // key: run id
// Document triples: name, address, local-file flag.
extern QStringList KaoShiDaGangList;
extern QStringList HelpList;

// Navigator colours of the mock-exam window, as 0x00BBGGRR; 0 until that window sets them.
using TColor = quint32;
extern TColor DangQianColor;
extern TColor DaiChaColor;
extern TColor WeiZuoColor;
extern TColor YiZuoColor;

extern TDataModuleMain* DataModuleMain;

// A path below ApplicationDir, joined with '/'.
QString AppPath(const QString& folder, const QString& fileName);
