-- Host test, the MIDI output: with its default state Tidewell sends control
-- change 1 on channel 1 from SEQ1 while the host's transport rolls, and
-- nothing from the inactive lanes; after saving and reloading the session it
-- still does. Arguments: the plug-in module's absolute path, a session folder
-- that does not exist yet.
local host = dofile (os.getenv ("TIDEWELL_HOST_SCRIPTS") .. "/host_common.lua")
local module_path, session_dir = arg[1], arg[2]
local session_name = "tidewell_midi_out"

local function check_sends (capture, seconds, what)
	local moved, ccs = host.control_changes_while_rolling (capture, seconds)
	host.check (moved > 0, string.format ("%s: the transport rolled %d samples", what, moved))
	local values = ccs["1:1"] and ccs["1:1"].values or {}
	local distinct, seen = 0, {}
	for _, v in ipairs (values) do
		if not seen[v] then seen[v] = true; distinct = distinct + 1 end
	end
	-- 32 messages a second while the value changes; leave room for a busy machine.
	local least = math.floor (seconds * 4)
	host.check (#values >= least and distinct >= 3,
		string.format ("%s: SEQ1 sent %d control changes on controller 1, channel 1, %d different values", what, #values, distinct))
	for key, entry in pairs (ccs) do
		host.check (key == "1:1", string.format ("%s: nothing else is sent (controller %d, channel %d)", what, entry.controller, entry.channel))
	end
end

local _, procs = host.open_new_session (module_path, session_dir, session_name, false)
check_sends (procs.capture, 3.0, "rolling")
local reloaded = host.save_and_reload (session_dir, session_name)
check_sends (reloaded.capture, 1.5, "reloaded, rolling")
close_session ()
print ("PASS")
