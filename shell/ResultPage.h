#pragma once

#include "practice/rules/RunContract.h"

#include <QString>

class QLabel;
class QStackedWidget;
class QWidget;

// Which run a result page describes: the practice window's (chapter practice
// and the two reviews) or the exam window's. They differ only in some texts.
enum class ResultKind { Practice, Exam };

// The texts of a result page, made from the result fields of the window that
// ran. The elapsed time is taken from the clock when they are made.
struct ResultTexts
{
    QString KeCheng;
    QString ZhangJie;
    QString KaiShi;
    QString YongShi;
    QString ZongGong;
    QString YiDa;
    QString WeiDa;
    QString Dui;
    QString Cuo;
    QString ManFen;
    QString DeFen;
    QString ZhengQueLv;
    // "本次成绩未保存。" when the candidate left the run without saving, else empty.
    QString WeiBaoCun;
};

ResultTexts MakeResultTexts(ResultKind kind, const RunContract& run);

// The labels of one result page, in the order of ResultTexts.
struct ResultLabels
{
    QLabel* KeCheng = nullptr;
    QLabel* ZhangJie = nullptr;
    QLabel* KaiShi = nullptr;
    QLabel* YongShi = nullptr;
    QLabel* ZongGong = nullptr;
    QLabel* YiDa = nullptr;
    QLabel* WeiDa = nullptr;
    QLabel* Dui = nullptr;
    QLabel* Cuo = nullptr;
    QLabel* ManFen = nullptr;
    QLabel* DeFen = nullptr;
    QLabel* ZhengQueLv = nullptr;
    QLabel* WeiBaoCun = nullptr;
};

// One result page: a group in the right-hand area of its page, filled from a
// run window's result fields and brought to the front. The practice page's
// gbRes and the exam page's gbKaoShi each have one.
class ResultPage
{
public:
    // area: the stack of the page's right-hand groups; group: the result
    // group in it; home: the group that takes the front when the result page
    // no longer describes the run that ItemList holds.
    ResultPage(ResultKind kind, const ResultLabels& labels, QStackedWidget* area, QWidget* group, QWidget* home);

    // Fills the labels from the run's result fields and brings the group to
    // the front. A score line too wide for its label is cut short with "…"
    // and shown whole in its tooltip.
    void Show(const RunContract& run);
    // A run ended without a result (an exam left before its hand-in): its
    // entries replaced those the page describes, so the page, when in front,
    // gives way to the home group rather than offer review commands that
    // would act on another run than the one it shows.
    void Withdraw();
    bool InFront() const;

private:
    ResultKind m_kind;
    ResultLabels m_labels;
    QStackedWidget* m_area;
    QWidget* m_group;
    QWidget* m_home;
};
