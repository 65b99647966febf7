#pragma once
// A link of the command route: view, document, child frame, main frame, application. The
// first link that handles a command gets it; a command nobody handles is disabled.

class CommandTarget {
public:
    virtual bool HandlesCommand(unsigned command) const = 0;
    virtual void OnCommand(unsigned command) = 0;

protected:
    ~CommandTarget() = default;
};
