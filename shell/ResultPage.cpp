#include "shell/ResultPage.h"

#include "platform/Clock.h"
#include "shell/PlainToolTip.h"
#include "shell/RoundedQuotient.h"
#include "store/Codes.h"

#include <QLabel>
#include <QStackedWidget>

namespace {

QString count(qint64 value, const QString& before)
{
    return before + QString::number(value) + QStringLiteral("题");
}

// The size of a signed figure, also of the most negative one.
quint64 magnitude(qint64 value)
{
    return value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
}

QString twoDigits(quint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Hundredths of a point as points with two decimals, every digit kept: the
// sums of a run pass what a double holds exactly.
QString points(qint64 hundredths)
{
    const quint64 size = magnitude(hundredths);
    return (hundredths < 0 ? QStringLiteral("-") : QString()) + QString::number(size / ScoreScale) + QLatin1Char('.')
           + twoDigits(size % ScoreScale);
}

// part / whole as a percentage with two decimals, halves going away from
// zero. Worked out in whole numbers: a quotient such as 2.675 has no exact
// binary form, and rounding the nearest double would give 2.67.
QString percent(qint64 part, qint64 whole)
{
    // Four decimals of the quotient are the percentage's two.
    const RoundedQuotient q = DivideRounded(magnitude(part), magnitude(whole), 4);
    const quint32 percentUnits = q.decimals / 100;
    const bool negative = (part < 0) != (whole < 0) && (q.whole != 0 || q.decimals != 0);
    return (negative ? QStringLiteral("-") : QString())
           + (q.whole != 0 ? QString::number(q.whole) + twoDigits(percentUnits) : QString::number(percentUnits))
           + QLatin1Char('.') + twoDigits(q.decimals % 100);
}

// A score line too wide for its label (a bank's scores can make the sums
// long) is cut short with "…" rather than clipped mid-digit, and its tooltip
// shows it whole.
void showFitted(QLabel* label, const QString& text)
{
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : PlainToolTip(text));
}

} // namespace

ResultTexts MakeResultTexts(ResultKind kind, const RunContract& run)
{
    const bool exam = kind == ResultKind::Exam;
    ResultTexts t;
    t.KeCheng = run.KeChengName;
    t.ZhangJie = run.ZhangJieName;
    t.KaiShi = run.StartTime.toString(TestTimeFormat);
    t.YongShi = Clock::FormatDuration(run.StartTime, Clock::Now(), TestTimeFormat);
    // Counts are summed wide: two fields near the top of their range never wrap.
    t.ZongGong = count(qint64{run.YiLianXiCnt} + run.WeiLianXiCnt,
                       exam ? QStringLiteral("试卷题目数：") : QStringLiteral("本次练习题量共："));
    t.YiDa = count(run.YiLianXiCnt, exam ? QStringLiteral("已做完题数：") : QStringLiteral("已练习题数："));
    t.WeiDa = count(run.WeiLianXiCnt, exam ? QStringLiteral("未做完题数：") : QStringLiteral("未练习题数："));
    t.Dui = count(run.ZhengQueCnt, QStringLiteral("正确题数："));
    t.Cuo = count(run.CuoWuCnt, QStringLiteral("错误题数："));
    t.ManFen = QStringLiteral("满分：") + points(run.ManFen) + QStringLiteral("分");
    t.DeFen = QStringLiteral("您本次得分：") + points(run.DeFen) + QStringLiteral("分");
    // The rate is the score as a share of the full score, not of right entries.
    t.ZhengQueLv = QStringLiteral("正确率为：0%");
    if (run.ManFen != 0) {
        t.ZhengQueLv = QStringLiteral("正确率为：") + percent(run.DeFen, run.ManFen) + QStringLiteral("%");
    }
    // The tally stands on the page as usual, since the review commands act on
    // this run; the page only says that the bank does not hold it.
    if (!run.ResultStored) {
        t.WeiBaoCun = QStringLiteral("本次成绩未保存。");
    }
    return t;
}

ResultPage::ResultPage(ResultKind kind, const ResultLabels& labels, QStackedWidget* area, QWidget* group, QWidget* home)
    : m_kind(kind)
    , m_labels(labels)
    , m_area(area)
    , m_group(group)
    , m_home(home)
{
    for (QLabel* label : {m_labels.KeCheng, m_labels.ZhangJie, m_labels.KaiShi, m_labels.YongShi, m_labels.ZongGong,
                          m_labels.YiDa, m_labels.WeiDa, m_labels.Dui, m_labels.Cuo, m_labels.ManFen, m_labels.DeFen,
                          m_labels.ZhengQueLv, m_labels.WeiBaoCun}) {
        label->setTextFormat(Qt::PlainText); // course and chapter names come from the bank
    }
}

void ResultPage::Show(const RunContract& run)
{
    const ResultTexts t = MakeResultTexts(m_kind, run);
    m_labels.KeCheng->setText(t.KeCheng);
    m_labels.ZhangJie->setText(t.ZhangJie);
    m_labels.KaiShi->setText(t.KaiShi);
    m_labels.YongShi->setText(t.YongShi);
    m_labels.ZongGong->setText(t.ZongGong);
    m_labels.YiDa->setText(t.YiDa);
    m_labels.WeiDa->setText(t.WeiDa);
    m_labels.Dui->setText(t.Dui);
    m_labels.Cuo->setText(t.Cuo);
    showFitted(m_labels.ManFen, t.ManFen);
    showFitted(m_labels.DeFen, t.DeFen);
    showFitted(m_labels.ZhengQueLv, t.ZhengQueLv);
    m_labels.WeiBaoCun->setText(t.WeiBaoCun);
    m_area->setCurrentWidget(m_group);
}

void ResultPage::Withdraw()
{
    if (InFront()) {
        m_area->setCurrentWidget(m_home);
    }
}

bool ResultPage::InFront() const
{
    return m_area->currentWidget() == m_group;
}
