#include "masterdata/RecordEditing.h"

#include "data/DataSet.h"

namespace recordediting {

namespace {
bool isEditing(const DataSet& dataSet)
{
    return dataSet.state() == DataSet::State::Edit || dataSet.state() == DataSet::State::Insert;
}
}

void post(DataSet& dataSet)
{
    if (isEditing(dataSet))
        dataSet.post();
}

void abandon(DataSet& dataSet, EditMode mode)
{
    switch (mode) {
    case EditMode::Insert:
        // The new row may already be posted (a move in the list posts it); delete it either way.
        if (dataSet.isOpen() && (isEditing(dataSet) || !dataSet.isEmpty()))
            dataSet.remove();
        break;
    case EditMode::Edit:
        dataSet.cancel();
        break;
    case EditMode::None:
        // A row an import created and the user abandoned: the import does not keep it, and a
        // post of the incomplete row could fail and hold the editor open.
        if (isEditing(dataSet))
            dataSet.cancel();
        break;
    }
}

}
