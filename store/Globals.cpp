#include "store/Globals.h"

QString ApplicationDir;
bool CanLogin = false;

TStringList<TKeCheng> KeChengList;
TStringList<TZhangJie> ZhangJieList;
TStringList<TItem> ItemList;
TStringList<TKeMu> KeMuList;
TStringList<TXueXiLog> XueXiLogList;
QStringList KaoShiDaGangList;
QStringList HelpList;

TColor DangQianColor = 0;
TColor DaiChaColor = 0;
TColor WeiZuoColor = 0;
TColor YiZuoColor = 0;

TDataModuleMain* DataModuleMain = nullptr;

QString AppPath(const QString& folder, const QString& fileName)
{
    return ApplicationDir + QLatin1Char('/') + folder + QLatin1Char('/') + fileName;
}
