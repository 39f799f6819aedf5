#pragma once

/// One stored test: the device's ID_PID and the test's running number ID_PIDIND under it.
struct TestKey
{
    int idPid = 0;
    int idPidInd = 0;

    friend bool operator==(const TestKey&, const TestKey&) = default;
};
