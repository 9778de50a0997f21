#include "shell/ResultPage.h"

#include "platform/Clock.h"
#include "store/Codes.h"

#include <QLabel>
#include <QStackedWidget>

namespace {

QString count(qint64 value, const QString& before)
{
    return before + QString::number(value) + QStringLiteral("题");
}

// Hundredths of a point as points with two decimals.
QString points(qint32 hundredths)
{
    return QString::number(static_cast<double>(hundredths) / ScoreScale, 'f', 2);
}

// part / whole as a percentage with two decimals, halves going away from
// zero. Worked out in whole numbers: a quotient such as 2.675 has no exact
// binary form, and rounding the nearest double would give 2.67.
QString percent(qint32 part, qint32 whole)
{
    const qint64 numerator = qint64{part} * 100 * 100;
    const qint64 denominator = whole;
    const bool negative = (numerator < 0) != (denominator < 0) && numerator != 0;
    const qint64 n = numerator < 0 ? -numerator : numerator;
    const qint64 d = denominator < 0 ? -denominator : denominator;
    const qint64 hundredths = (2 * n + d) / (2 * d);
    return (negative && hundredths != 0 ? QStringLiteral("-") : QString()) + QString::number(hundredths / 100)
           + QLatin1Char('.') + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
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
    m_labels.ManFen->setText(t.ManFen);
    m_labels.DeFen->setText(t.DeFen);
    m_labels.ZhengQueLv->setText(t.ZhengQueLv);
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
