#pragma once
// Run-time errors as the handlers know them: a number and a description. Checked image access and
// checked conversions throw them; handlers that skip a failing step use ResumeNext, commands with an
// error trap catch them at the command. None may reach Qt's event loop.
#include <QString>
#include <exception>
#include <string>

enum ErrorNumber : int {
    ErrOverflow = 6,
    ErrSubscriptOutOfRange = 9,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrFileAlreadyOpen = 55,
    ErrInputPastEnd = 62,
    ErrPathNotFound = 76,
    ErrInvalidPropertyValue = 380,
    ErrPrinterError = 482,
    ErrDialogCancelled = 32755,
};

class RuntimeError : public std::exception {
public:
    RuntimeError(int number, QString description = {});
    int Number() const noexcept { return number_; }
    const QString& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    std::string what_;
};

// Runs one step and drops a run-time error it raises (a RuntimeError: the checked image access and
// conversions throw it): the handler goes on with its next step. Anything else, out of memory
// included, is no such error and goes on up.
template <class Step>
void ResumeNext(Step&& step)
{
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

// Checked conversions: a value outside the target's range is an overflow, never truncated.
unsigned char CByte(long long value);
short CInt(long long value);
// Rounds a double to the nearest whole number, a tie going to the even neighbour, then checks it.
unsigned char CByte(double value);
short CInt(double value);
