#pragma once
// Failures of the platform layer. They derive from EKolvanti, so the one
// handler at the event-loop boundary shows them like the system's own
// errors, while callers that expect a particular kind can catch it alone.

#include "platform/KvError.h"

// A text that is not a number in the expected notation.
class EConvertError : public EKolvanti {
public:
    using EKolvanti::EKolvanti;
};

// A settings key or value that cannot be opened, read as the asked type or
// written.
class ERegistryException : public EKolvanti {
public:
    using EKolvanti::EKolvanti;
};

// A file that cannot be opened, written or replaced.
class EInOutError : public EKolvanti {
public:
    using EKolvanti::EKolvanti;
};
