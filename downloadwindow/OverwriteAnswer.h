#pragma once

// The overwrite dialog's answer, as the download window's hidden box carries it, and the two
// values that only a download run uses.
enum OverwriteAnswer : int {
    NoAnswer = -1,      // the dialog was closed without a button
    NothingAsked = 0,
    AnswerYes = 1,
    AnswerYesToAll = 2,
    AnswerNo = 3,
    AnswerNoToAll = 4,
    AnswerCancel = 5,
    TransferFailed = 6,
};
