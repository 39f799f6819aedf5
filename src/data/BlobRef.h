#pragma once

#include <QByteArray>
#include <QMetaType>

/// An existing blob passed on by its id, so an unchanged blob is not read and written again.
struct BlobRef
{
    QByteArray id;
};
Q_DECLARE_METATYPE(BlobRef)
