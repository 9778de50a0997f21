#include "store/EntryCheck.h"

#include "store/Codes.h"
#include "store/DataModule.h"

namespace {

const char* const kPartColumns[6] = {"I_A", "I_B", "I_C", "I_D", "I_E", "I_F"};

QString partAlias(int i)
{
    return QStringLiteral("LU_PART_%1").arg(i);
}

} // namespace

QString TEntryCheck::Columns()
{
    QString columns;
    for (int i = 0; i < 6; ++i) {
        columns += QStringLiteral("case when i.I_TYPE = :ENTRY_CALC then i.%1 end as %2, ")
                       .arg(QLatin1String(kPartColumns[i]), partAlias(i));
    }
    return columns
           + QStringLiteral("case when i.I_TYPE = :ENTRY_CASE then exists (select 1 from tabExItem e "
                            "where e.I_ID = i.I_ID) end as LU_SUBS");
}

void TEntryCheck::BindTypes(TQuery& query)
{
    query.SetParamText(QStringLiteral("ENTRY_CALC"), ItemTypeJiSuanFenXi);
    query.SetParamText(QStringLiteral("ENTRY_CASE"), ItemTypeAnLiFenXi);
}

TEntryCheck::TEntryCheck(const TQuery& query)
    : m_subs(query.FieldIndex(QStringLiteral("LU_SUBS")))
{
    for (int i = 0; i < 6; ++i) {
        m_parts[i] = query.FieldIndex(partAlias(i));
    }
}

bool TEntryCheck::GivesEntries(const TDataModuleMain& dm, const TQuery& query, const QString& type) const
{
    if (type == ItemTypeDanXuan || type == ItemTypeDuoXuan || type == ItemTypePanDuan) {
        return true;
    }
    if (type == ItemTypeJiSuanFenXi) {
        for (const int part : m_parts) {
            if (!IsAbsentText(dm.DcStr(query.FieldBytes(part)))) {
                return true;
            }
        }
        return false;
    }
    return type == ItemTypeAnLiFenXi && query.FieldBool(m_subs);
}
