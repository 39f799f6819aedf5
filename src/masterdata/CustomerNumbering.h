#pragma once

class DataSet;

namespace customernumbering {
/// Appends a customer whose ID and ID_KUNDE are the next customer number and returns it; the
/// caller fills KUNDENNR.
int appendCustomer(DataSet& customers);
}
