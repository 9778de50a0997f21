#pragma once

#include <QString>

#include <array>
#include <vector>

// The content of a question bank as plain rows, question texts in the clear.
// The writer stores them in the bank's own form (see BankWriter.h).

struct CourseRow
{
    QString id;
    QString name;
    QString docUrl;
};

struct ChapterRow
{
    QString id;
    QString name;
    QString courseId;
    QString kind; // "1" practice chapter, "2" exam paper
};

struct QuestionRow
{
    QString id;
    QString chapterId;
    QString type; // "1".."5"
    QString detail;
    std::array<QString, 6> options; // A..F, or a calculation question's sub-part answers
    QString answer;
    QString desc;
    bool mark = false;
    bool fav = false;
    int score = 0; // whole points
    QString pic;
};

struct SubQuestionRow
{
    QString questionId;
    int no = 0;
    QString subject;
    std::array<QString, 6> options;
    QString answer;
    QString desc;
    QString type;
    int score = 0; // whole points
};

struct AccountRow
{
    QString parentId;
    QString parentName;
    QString childId;
    QString childName;
};

struct DocumentRow
{
    QString name;
    QString url;
    QString type; // "TRUE": a file in html/, anything else: the address as it stands
};

struct LoginRow
{
    QString userName;
    QString password; // in the clear here; the writer stores a salted hash
};

struct WrongLogRow
{
    QString date; // yyyyMMdd
    QString questionId;
};

struct HistoryRow
{
    QString id;
    QString right;
    QString wrong;
    QString answered;
    QString unanswered;
    QString time;
    QString type;
    int score = 0;
    QString course;
    QString chapter;
};

struct BankSource
{
    std::vector<CourseRow> courses;
    std::vector<ChapterRow> chapters;
    std::vector<QuestionRow> questions;
    std::vector<SubQuestionRow> subQuestions;
    std::vector<AccountRow> accounts;
    std::vector<DocumentRow> guides; // exam guide (tabKaoShiZhiNan)
    std::vector<DocumentRow> helps;  // help (tabHelp)
    std::vector<LoginRow> logins;
    std::vector<WrongLogRow> wrongLog;
    std::vector<HistoryRow> history;
};
