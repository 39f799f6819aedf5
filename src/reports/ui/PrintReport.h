#pragma once

class QPrinter;
class ReportRows;
struct ReportTemplate;

/// Prints the report on a printer the user has set up. Returns the number of pages.
int printReport(const ReportTemplate& report, const ReportRows& rows, QPrinter& printer);
