#pragma once

#include <QString>

// Codes carried by the text fields of the records, and the named values that
// several parts of the program share.

// Question types (TItem::ItemType, tabItem.I_TYPE). Types 4 and 5 together form
// the analysis category: one count, one load limit.
inline const QString ItemTypeDanXuan = QStringLiteral("1");     // single choice
inline const QString ItemTypeDuoXuan = QStringLiteral("2");     // multiple choice
inline const QString ItemTypePanDuan = QStringLiteral("3");     // true/false
inline const QString ItemTypeJiSuanFenXi = QStringLiteral("4"); // calculation, sub-parts A..F
inline const QString ItemTypeAnLiFenXi = QStringLiteral("5");   // case, sub-questions

// Chapter kinds (TZhangJie::KeChengType, tabZhangJie.M_Type).
inline const QString KeChengTypeZhangJie = QStringLiteral("1"); // practice chapter
inline const QString KeChengTypeShiJuan = QStringLiteral("2");  // exam paper

// Navigator state of an entry (TItem::ColorMark).
inline constexpr int ColorMarkDaiCha = 2; // marked "to check"
inline constexpr int ColorMarkWeiZuo = 3; // unanswered; every loader starts here
inline constexpr int ColorMarkYiZuo = 4;  // answered

// Scores live in memory in hundredths of a point, in the database in points.
inline constexpr int ScoreScale = 100;

// Date and time texts. Ids and days are compared as text, so the widths are fixed.
inline const QString TestIDFormat = QStringLiteral("yyyyMMddHHmmss"); // run ids
inline const QString TestTimeFormat = QStringLiteral("HH:mm:ss");     // durations, time left
inline const QString ErrDateFormat = QStringLiteral("yyyyMMdd");      // days of the wrong-answer log

// Run types of the study history.
inline const QString TestTypeZhangJieLianXi = QStringLiteral("章节练习");
inline const QString TestTypeMoNiKaoShi = QStringLiteral("模拟考试");

// An option or sub-part whose text is empty or "-" is absent.
inline bool IsAbsentText(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("-");
}
