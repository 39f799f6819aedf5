#pragma once

#include <QDate>
#include <QString>

class ReportRows;
struct ReportTemplate;

/// The name exported documents carry as their creator.
inline constexpr char kProgramName[] = "QX Protokollsoftware";

/// Writes the report as a PDF file (compressed, not PDF/A) with the template's title and this
/// program as creator. Returns the number of pages. Throws std::runtime_error when the file cannot
/// be written.
int exportReportPdf(const ReportTemplate& report, const ReportRows& rows, const QString& path,
                    QDate reportDate = QDate::currentDate());
