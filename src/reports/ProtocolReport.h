#pragma once

#include <QDate>
#include <QString>

struct ProtocolSheet;

/// Writes the protocol of a sheet as a PDF file. Returns the number of pages; throws
/// std::runtime_error when the file cannot be written.
int exportProtocolPdf(const ProtocolSheet& sheet, const QString& path, QDate reportDate = QDate::currentDate());
