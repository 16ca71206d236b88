#pragma once
// Takes the report's snapshot from the editor form, the button globals and the image.
#include "report/report_data.h"

ReportData ReportDataFromEditor();
