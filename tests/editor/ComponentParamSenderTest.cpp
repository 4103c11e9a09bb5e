/*
 * Checks how a sender passes parameter changes, gestures and messages to its listeners: the latest
 * added is called first, and each call names the owning component as its source. Recording
 * listeners write into one log shared by the whole test, so the order of entries shows the order
 * of calls. A listener can also run a callback, which the tests use to add a listener or delete
 * the sender in the middle of a send. The last test pins the message texts and tags that senders
 * and receivers must agree on.
 */
#include "ComponentParamSender.h"
#include "ComponentMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A component that sends, as every reporting editor component does.
struct SendingComponent : juce::Component, ComponentParamSender
{
    // juce::Component is the first base and so is already built when it is passed on. Without the
    // cast, *this would also match the sender's copy constructor, because this type derives from
    // both.
    SendingComponent() : ComponentParamSender (static_cast<juce::Component&> (*this)) {}
};

// One logged call. For messages, index holds the tag; gestures and messages leave value at 0, and
// only messages fill text.
struct Call
{
    juce::String listener, operation;
    juce::Component* source;
    int index;
    float value;
    juce::String text;
};

struct RecordingListener : ComponentParamChangedListener
{
    RecordingListener (juce::String listenerName, std::vector<Call>& callLog) : name (listenerName), log (callLog) {}

    void componentParamChanged (juce::Component* source, int index, float value) override
    {
        // Logged before the callback runs, so the call is on record even if the callback destroys
        // the sender.
        log.push_back ({ name, "changed", source, index, value, {} });
        if (onCall)
            onCall();
    }
    void componentParamGestureBegin (juce::Component* source, int index) override
    {
        log.push_back ({ name, "begin", source, index, 0.0f, {} });
    }
    void componentParamGestureEnd (juce::Component* source, int index) override
    {
        log.push_back ({ name, "end", source, index, 0.0f, {} });
    }
    void componentMessage (juce::Component* source, int value, juce::String message) override
    {
        log.push_back ({ name, "message", source, value, 0.0f, message });
        // Each listener gets its own copy: changing it must not reach the next one.
        message = "changed by " + name;
        if (onCall)
            onCall();
    }

    juce::String name;
    // A reference to the test's own vector, which must outlive the listener.
    std::vector<Call>& log;
    // Optional; an empty function is skipped. Only changes and messages run it, not the gesture
    // calls.
    std::function<void()> onCall;
};

juce::StringArray listenersCalled (const std::vector<Call>& log)
{
    juce::StringArray names;
    for (const auto& call : log)
        names.add (call.listener);
    return names;
}
} // namespace

TEST (ComponentParamSender, CallsTheMostRecentlyAddedListenerFirstWithTheOwnerAsSource)
{
    std::vector<Call> log;
    RecordingListener first ("first", log), second ("second", log), third ("third", log);
    SendingComponent sender;
    sender.addListener (&first);
    sender.addListener (&second);
    sender.addListener (&third);

    sender.sendParamChanged (5, 0.25f);
    sender.sendGestureBegin (17);
    sender.sendGestureEnd (17);
    sender.sendMessage (ComponentMessages::laneTitleTag, "LANE ONE");

    // Four sends to three listeners. Entries 0 to 2 are the change, 3 to 5 the gesture begin, 6 to
    // 8 the gesture end and 9 to 11 the message.
    ASSERT_EQ (log.size(), 12u);
    EXPECT_EQ (listenersCalled (log).joinIntoString (","),
               "third,second,first,third,second,first,third,second,first,third,second,first");

    for (const auto& call : log)
        EXPECT_EQ (call.source, &sender);

    EXPECT_EQ (log[0].operation, "changed");
    EXPECT_EQ (log[0].index, 5);
    EXPECT_FLOAT_EQ (log[0].value, 0.25f);
    EXPECT_EQ (log[3].operation, "begin");
    EXPECT_EQ (log[6].operation, "end");
    EXPECT_EQ (log[6].index, 17);
    for (size_t i = 9; i < 12; ++i)
    {
        EXPECT_EQ (log[i].operation, "message");
        EXPECT_EQ (log[i].index, 1000);
        EXPECT_EQ (log[i].text, "LANE ONE") << "a listener saw another listener's change of the text";
    }
}

TEST (ComponentParamSender, IgnoresNullAndDuplicateRegistrations)
{
    std::vector<Call> log;
    RecordingListener listener ("only", log);
    SendingComponent sender;

    sender.addListener (nullptr);
    sender.addListener (&listener);
    // Were the listener kept twice, the single message below would be logged twice.
    sender.addListener (&listener);
    sender.addListener (nullptr);

    sender.sendMessage (ComponentMessages::commandValue, ComponentMessages::viewNumPanelsInc);

    ASSERT_EQ (log.size(), 1u);
    EXPECT_EQ (log[0].text, "ViewNumPanelsInc");
}

TEST (ComponentParamSender, ASenderWithoutListenersSendsNothing)
{
    // There is nothing to compare here: the test passes if both sends return normally with an
    // empty list.
    SendingComponent sender;
    sender.sendParamChanged (0, 1.0f);
    sender.sendMessage (0, "About");
}

TEST (ComponentParamSender, AListenerAddedDuringACallIsCalledFromTheNextMessageOn)
{
    std::vector<Call> log;
    RecordingListener early ("early", log), late ("late", log);
    SendingComponent sender;
    sender.addListener (&early);
    // Runs on both sends. On the second, "late" is already registered, so adding it again changes
    // nothing.
    early.onCall = [&] { sender.addListener (&late); };

    sender.sendParamChanged (1, 0.5f);
    EXPECT_EQ (listenersCalled (log).joinIntoString (","), "early");

    log.clear();
    sender.sendParamChanged (1, 0.5f);
    // The newcomer is called first from now on, since the order is latest added first.
    EXPECT_EQ (listenersCalled (log).joinIntoString (","), "late,early");
}

// An overlay's "Close" makes its listener delete the overlay, and with it the
// list being walked. The walk must stop there instead of reading freed memory.
TEST (ComponentParamSender, AListenerThatDeletesTheSenderEndsTheWalkSafely)
{
    std::vector<Call> log;
    RecordingListener first ("first", log), deleting ("deleting", log);
    // Held by pointer so that the callback can free it while its own sendMessage() is still
    // running.
    auto sender = std::make_unique<SendingComponent>();
    sender->addListener (&first);
    // Added last and so called first, which leaves "first" still waiting when the sender
    // disappears.
    sender->addListener (&deleting);
    deleting.onCall = [&] { sender.reset(); };

    sender->sendMessage (ComponentMessages::commandValue, ComponentMessages::close);

    EXPECT_EQ (sender, nullptr);
    // "first" is not called: after the deletion the walk has neither a list to continue with nor a
    // source to name.
    EXPECT_EQ (listenersCalled (log).joinIntoString (","), "deleting");
}

TEST (ComponentMessages, TextsAndTagsAreExact)
{
    struct Expected
    {
        const char* constant;
        const char* text;
    };
    // The texts are spelled out again on purpose, so that changing a constant fails here instead
    // of silently parting it from code or files that use the literal text.
    const Expected table[] = {
        { ComponentMessages::about, "About" },
        { ComponentMessages::audioCvSetting, "AudioCVSetting" },
        { ComponentMessages::resetUiScale, "ResetUIScale" },
        { ComponentMessages::close, "Close" },
        { ComponentMessages::audioCvEnable, "audio_cv_enable" },
        { ComponentMessages::audioCvDisable, "audio_cv_disable" },
        { ComponentMessages::viewNumPanelsInc, "ViewNumPanelsInc" },
        { ComponentMessages::viewNumPanelsDec, "ViewNumPanelsDec" },
        { ComponentMessages::segmentLayoutChanged, "SegmentLayoutChanged" },
        { ComponentMessages::userPresetsNeedUpdate, "UserPresetsNeedUpdate" },
        { ComponentMessages::deleted, "DELETED" },
        { ComponentMessages::cvOutPosNeg, "CVOutPosNeg" },
        { ComponentMessages::cvOutPosOnly, "CVOutPosOnly" },
        { ComponentMessages::cvOutNegOnly, "CVOutNegOnly" },
    };

    // Compares the characters; EXPECT_EQ on two const char* would compare addresses.
    for (const auto& entry : table)
        EXPECT_STREQ (entry.constant, entry.text);

    EXPECT_EQ (ComponentMessages::laneTitleTag, 1000);
    EXPECT_EQ (ComponentMessages::sysexTemplateTag, 6);
    EXPECT_EQ (ComponentMessages::commandValue, 0);

    // Receivers compare with juce::String's ==, which is exact: "close" is not "Close".
    EXPECT_NE (juce::String ("close"), juce::String (ComponentMessages::close));
    // Nothing is trimmed either, so a trailing space makes a different message.
    EXPECT_NE (juce::String ("Close "), juce::String (ComponentMessages::close));
    EXPECT_EQ (juce::String ("Close"), juce::String (ComponentMessages::close));
}
