#pragma once

// What every fuzz entry shares: the libFuzzer target and the suite's driver
// both call OrvFuzzOne, which answers whether the input was accepted and
// aborts, naming the fault and the input, when a property does not hold.
#include <QByteArray>
#include <QString>

bool OrvFuzzOne(const QByteArray& input);

[[noreturn]] void OrvFuzzFail(const char* what, const QString& detail, const QByteArray& input);
