// The exception family that every deliverable throws, and the throw helpers that
// attach the throwing function, file and line. Header code on purpose: each binary
// carries its own copy, so no deliverable exports or imports these classes.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <boost/current_function.hpp>
#include <boost/exception/exception.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <stdexcept>
#include <string>

namespace VynSystem {

// Recoverable failures: the user can go on working.
class NonFatalError : public boost::exception, public std::logic_error {
public:
    explicit NonFatalError(const QString& message) : std::logic_error(message.toUtf8().toStdString()) {}
    explicit NonFatalError(const char* message) : std::logic_error(message ? message : "") {}
    ~NonFatalError() noexcept override = default;
};

// Broken internal state.
class FatalError : public boost::exception, public std::runtime_error {
public:
    explicit FatalError(const QString& message) : std::runtime_error(message.toUtf8().toStdString()) {}
    explicit FatalError(const char* message) : std::runtime_error(message ? message : "") {}
    ~FatalError() noexcept override = default;
};

#define VYN_DECLARE_ERROR(Name, Base)                                  \
    class Name : public Base {                                         \
    public:                                                            \
        explicit Name(const QString& message) : Base(message) {}       \
        explicit Name(const char* message) : Base(message) {}          \
        ~Name() noexcept override = default;                           \
    };

VYN_DECLARE_ERROR(AssertionError, NonFatalError)
VYN_DECLARE_ERROR(FormatError, AssertionError)
VYN_DECLARE_ERROR(IOError, NonFatalError)
VYN_DECLARE_ERROR(PrintingError, IOError)
VYN_DECLARE_ERROR(ArithmeticError, NonFatalError)
VYN_DECLARE_ERROR(ZeroDivisionError, ArithmeticError)
VYN_DECLARE_ERROR(UnsupportedFeature, NonFatalError)
VYN_DECLARE_ERROR(IndexError, FatalError)

#undef VYN_DECLARE_ERROR

// The text of every broken precondition.
inline QString invalidOperationText()
{
    return QCoreApplication::translate("VynSystem::VynApplication", "Invalid Operation");
}

// Where an error was thrown, as handlers and logs read it back: null and -1
// for an object that no throw helper has stamped.
inline const char* throwFunction(const boost::exception& e)
{
    const char* const* f = boost::get_error_info<boost::throw_function>(e);
    return f ? *f : nullptr;
}

inline const char* throwFile(const boost::exception& e)
{
    const char* const* f = boost::get_error_info<boost::throw_file>(e);
    return f ? *f : nullptr;
}

inline int throwLine(const boost::exception& e)
{
    const int* l = boost::get_error_info<boost::throw_line>(e);
    return l ? *l : -1;
}

} // namespace VynSystem

// Throws ErrorClass(message) by value, with the enclosing function's signature,
// the source file and the line attached. The object is not wrapped in another type.
#define VYN_THROW(ErrorClass, message)                                           \
    throw(ErrorClass(message) << ::boost::throw_function(BOOST_CURRENT_FUNCTION) \
                              << ::boost::throw_file(__FILE__)                   \
                              << ::boost::throw_line(static_cast<int>(__LINE__)))

// The shared precondition failure: AssertionError "Invalid Operation".
#define VYN_INVALID_OPERATION() VYN_THROW(::VynSystem::AssertionError, ::VynSystem::invalidOperationText())

// Checks a precondition; throws the shared AssertionError when it does not hold.
#define VYN_REQUIRE(condition)          \
    do {                                \
        if (!(condition))               \
            VYN_INVALID_OPERATION();    \
    } while (false)
