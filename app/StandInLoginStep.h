#pragma once

// Stand-in for the login dialog, which a later change brings: it logs the current user
// in without asking. The real login dialog replaces this class in the start-up.
class StandInLoginStep
{
public:
    // True when the user is logged in (always, for the stand-in).
    bool logIn();
};
