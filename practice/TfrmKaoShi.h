#pragma once

#include "practice/OptionBoxes.h"
#include "practice/RunWindowBase.h"
#include "practice/rules/RunContract.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class AmountPartEditor;
class ExamNavigator;
class JournalPartEditor;
class KeMuPicker;
class PartPanel;
class QLineEdit;
class QTimer;
class TItem;

namespace Ui {
class TfrmKaoShi;
}

// The mock-exam window: runs a timed mock exam on a paper or a random paper,
// and the reviews of an exam's result, over ItemList. Created once and shown
// modally (maximized, without a border) for every run. The main window writes
// the run fields, calls a loader and InitKeMuList, starts the countdown and
// reads the result fields once the window has closed: exec() returns
// Accepted after a confirmed hand-in and Rejected when the candidate leaves
// on an introduction screen.
//
// The class is split by concern: frame, loading and introduction screens
// (TfrmKaoShi.cpp), display and navigator (TfrmKaoShiDisplay.cpp), answers
// (TfrmKaoShiAnswers.cpp), countdown and hand-in (TfrmKaoShiHandIn.cpp).
class TfrmKaoShi : public RunWindowBase, public RunContract
{
    Q_OBJECT

public:
    explicit TfrmKaoShi(QWidget* parent = nullptr);
    ~TfrmKaoShi() override;

    // Font size (points) at the start of the run, the reset value of the
    // font buttons, and the current one.
    qint32 FontSizeOra = 12;
    qint32 FontSizeCur = 12;

    // What a start writes into the window before its run has loaded, beyond
    // the run fields: the font sizes, the course above the question and the
    // analysis caption. Returns what puts them back as they are now.
    std::function<void()> KeepRunSettings();
    // Loads a paper exam (ZhangJieID) into ItemList and shows its first entry.
    void InitItemList();
    // Loads a random exam from the whole course (KeChengID) and shows its first entry.
    void InitSJItemList();
    // Rebuilds KeMuList and the account-subject tree; a failed read leaves both as they were.
    void InitKeMuList();
    // Shows the entry at Item_Index; nothing happens when it lies outside the list.
    void ShowItem();
    // The navigation filter of the run mode, one step from index.
    int GetNextItemIndex(int index, int val) const;
    // Lays out the introduction screens, the picker and the question area.
    void ReSize() override;
    // Font size (points) of the question, its options, answer and explanation.
    void SetFontSize(int size);
    // Starts the one-second countdown (Timer1); every close stops it.
    void StartTimer();
    bool AnswerPanelShown() const;
    // Opens the answer panel through its toggle, so that the toggle's caption follows.
    void ShowAnswerPanel();
    // Brings the exam screen to the front (the review commands skip the introduction).
    void ShowExamScreen();

    // Repaints the navigator by the entries' ColorMark; for Index >= 0 opens
    // its category and paints its button by kind ("1" current, "2" 待查,
    // "3" unanswered, "4" answered; anything else leaves it).
    void SetButtonColor(int Index, const QString& kind);
    // 0 detaches and 1 attaches the part editors' change handlers.
    void SetEvent(int Flag);
    // Refills the journal-entry part of prefix "pnlA_" .. "pnlF_" from the
    // stored answer of the entry at Index; nothing is saved meanwhile.
    void RestoreUserAnswer(const QString& PrexName, int Index);
    // The hand-in: unanswered summary, confirmation, tally, history row.
    void EndEx();

public slots:
    void FormShow() override;
    void FormClose() override;
    void Timer1Timer();
    void Timer2Timer();
    void Label9Click();  // second introduction screen: on to the third
    void Label10Click(); // third introduction screen: on to the fourth
    void Label11Click(); // third introduction screen: leave without an exam
    void Label12Click(); // fourth introduction screen: on to the exam
    void Label13Click(); // 第一题
    void Label14Click(); // 上一题
    void Label15Click(); // 下一题
    void Label16Click(); // 最后一题
    void Label17Click(); // 缩小 (font)
    void Label18Click(); // 还原 (font)
    void Label19Click(); // 放大 (font)
    void sbDaiChaClick();
    void sbShowAnswerClick();
    void cbABCDEFClick();
    void sbEndExClick();
    void pnlItemAllClick(QObject* sender);
    void cpDanXuanExpand();
    void cpDuoXuanExpand();
    void cpPanDuanExpand();
    void cpFenXiExpand();
    // Saves a journal-entry part (prefix "pnlA_" .. "pnlF_") into its entry.
    void pnlABCDEF_SaveUserAnswer(const QString& PrexName);
    // Saves an amount part (prefix "p2lA_" .. "p2lF_") into its entry.
    void p2lABCDEF_edtJEExit(const QString& PrexName);
    // Opens the subject picker for a row's subject edit.
    void pnlABCDEF_bbtnKMPopUpClick(QLineEdit* subjectEdit);

protected:
    // The close box never ends an exam unasked: on the exam screen it is the
    // hand-in with its confirmations, on an introduction screen the way out.
    void closeBoxClicked() override;
    // Escape leaves only an introduction screen; on the exam screen it does nothing.
    void escapePressed() override;

private:
    // The layers of the window, in the order of a fresh run.
    enum class Screen { Intro1, Intro2, Intro3, Intro4, Exam };

    std::unique_ptr<Ui::TfrmKaoShi> m_ui;
    QTimer* Timer1; // the countdown, one second
    QTimer* Timer2; // the first introduction screen, two seconds once
    ExamNavigator* m_navigator;
    KeMuPicker* m_picker;
    std::array<JournalPartEditor*, 6> m_journalParts{};
    std::array<AmountPartEditor*, 6> m_amountParts{};
    Screen m_screen = Screen::Exam;
    bool m_handingIn = false; // a hand-in is asking or storing
    bool m_ended = true;      // the window has closed since the countdown started

    // Frame (TfrmKaoShi.cpp).
    // The question, option, answer and explanation controls, which take the run's font size.
    QList<QWidget*> questionControls() const;
    void loadPictures();
    void applyLook();
    void buildParts();
    void showScreen(Screen screen);
    void alignPanels();
    void applyAnalysisCaption();
    void loadItems(const QString& source, bool random);
    void stepTo(int index);
    void moveFocusAway();

    // Display (TfrmKaoShiDisplay.cpp).
    OptionBoxes optionBoxes() const;
    void showNavigator();
    void showParts(const TItem& item, int questionNumber);
    int partEntryIndex(int letterNo) const;

    // Answers (TfrmKaoShiAnswers.cpp).
    void connectParts();
    // Stores and scores a part's answer in the entry its index names.
    void savePart(const PartPanel& part, const QString& answer, bool journal);
    void savePartHolding(const QLineEdit* edit);
    void closePickerFor(const QLineEdit* edit);
};

extern TfrmKaoShi* frmKaoShi;
