#pragma once

#include "protocol/ProtocolSheet.h"
#include "reports/ReportRows.h"

/// A protocol sheet as the rows of the protocol report: one report row per protocol row, the
/// header fields alike on every row, some under display names of their own.
class ProtocolSheetRows : public ReportRows
{
public:
    explicit ProtocolSheetRows(ProtocolSheet sheet);

    const ProtocolSheet& sheet() const { return m_sheet; }

    int rowCount() const override;
    bool offers(const QString& reportName) const override;
    QString text(int row, const QString& reportName) const override;
    QByteArray bytes(int row, const QString& reportName) const override;

private:
    ProtocolSheet m_sheet;
};
