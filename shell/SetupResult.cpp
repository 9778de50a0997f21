#include "shell/SetupResult.h"

#include "platform/ui/ErrorGuard.h"
#include "practice/Fonts.h"
#include "shell/RunLauncher.h"
#include "shell/RunWindowDriver.h"

#include <QLabel>
#include <QStackedWidget>

#include <stdexcept>
#include <utility>

namespace {

QLabel* findLabel(const QWidget* group, const QString& name)
{
    QLabel* label = group->findChild<QLabel*>(name);
    if (!label) {
        throw std::logic_error("the result group has no label " + name.toStdString());
    }
    return label;
}

// The run's names and times in small print, the score lines large.
void applyLook(QLabel* title, const ResultLabels& labels)
{
    title->setFont(PixelFont(19, true));
    for (QLabel* label : {labels.KeCheng, labels.ZhangJie, labels.KaiShi, labels.YongShi}) {
        label->setFont(PixelFont(12));
    }
    labels.WeiBaoCun->setFont(PixelFont(12, true));
    for (QLabel* label : {labels.ManFen, labels.DeFen, labels.ZhengQueLv}) {
        label->setFont(PixelFont(19, true));
    }
}

} // namespace

ResultLabels FindResultLabels(const QWidget* group, const QString& prefix)
{
    auto find = [&](const char* field) { return findLabel(group, prefix + QLatin1String(field)); };
    ResultLabels labels;
    labels.KeCheng = find("KeCheng");
    labels.ZhangJie = find("ZhangJie");
    labels.KaiShi = find("KaiShi");
    labels.YongShi = find("YongShi");
    labels.ZongGong = find("ZongGong");
    labels.YiDa = find("YiDa");
    labels.WeiDa = find("WeiDa");
    labels.Dui = find("Dui");
    labels.Cuo = find("Cuo");
    labels.ManFen = find("ManFen");
    labels.DeFen = find("DeFen");
    labels.ZhengQueLv = find("ZhengQueLv");
    labels.WeiBaoCun = find("WeiBaoCun");
    return labels;
}

SetupResult::SetupResult(QWidget* page, ResultKind kind, const QString& labelPrefix, QStackedWidget* area,
                         QWidget* group, QWidget* home, DriverMaker reviewDriver)
    : SetupResult(page, kind, FindResultLabels(group, labelPrefix),
                  findLabel(group, labelPrefix + QStringLiteral("Title")), area, group, home, std::move(reviewDriver))
{
}

SetupResult::SetupResult(QWidget* page, ResultKind kind, const ResultLabels& labels, QLabel* title,
                         QStackedWidget* area, QWidget* group, QWidget* home, DriverMaker reviewDriver)
    : m_owner(page)
    , m_page(kind, labels, area, group, home)
    , m_reviewDriver(std::move(reviewDriver))
{
    applyLook(title, labels);
    area->setCurrentWidget(home);
}

void SetupResult::Review(const QString& mode)
{
    ErrorGuard::Run(m_owner, [this, &mode] {
        const std::unique_ptr<RunWindowDriver> driver = m_reviewDriver();
        RunLauncher::Review(*driver, mode, m_page);
    });
}
