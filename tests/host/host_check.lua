-- The host test: Tidewell in a real host (Ardour's headless session tool on
-- the dummy backend). Arguments: the plug-in module's absolute path, a
-- session folder that does not exist yet.
local host = dofile (os.getenv ("TIDEWELL_HOST_SCRIPTS") .. "/host_common.lua")
local module_path, session_dir = arg[1], arg[2]
if not module_path or not session_dir then host.fail ("usage: host_check.lua <module.so> <session dir>") end
local session_name = "tidewell_check"

-- Parameter ids in host order and their normalised defaults.
local lane_parameters = {
	{ ":Type", 0 }, { ":Freq", 0.44 }, { ":RatioNum", 0 }, { ":RatioDenum", 3 / 63 },
	{ ":FreqMode", 0 }, { ":Swing", 0.5 }, { ":Offset", 0.5 }, { ":NumSteps", 7 / 127 },
	{ ":Direction", 0 }, { ":Retrig", 0 }, { ":Gain", 0.5 }, { ":GainOutMode", 0.5 },
	{ ":Active", nil }, { ":Hzoom", 0.5 }, { ":Vzoom", 0.5 }, { ":SnapGridH", 0 },
	{ ":SnapGridV", 0 }, { ":Slew", 0 },
}
local expected = {}
for lane = 1, 4 do
	for _, p in ipairs (lane_parameters) do
		local default = p[2]
		if p[1] == ":Active" then default = lane == 1 and 1 or 0 end
		expected[#expected + 1] = { id = "SEQ" .. lane .. p[1], default = default }
	end
end
expected[#expected + 1] = { id = "HvUIScale", default = 0.5 }
expected[#expected + 1] = { id = "HvExtWindow", default = 0 }

-- Changed before saving; host index (0-based) and the new normalised value.
local changes = { { index = 5, value = 0.75 }, { index = 18 + 7, value = 1.0 }, { index = 36 + 12, value = 1.0 } }

local function near (a, b) return math.abs (a - b) < 1e-4 end

local function parameter_value (insert, index)
	local ok = ARDOUR.LuaAPI.get_plugin_insert_param (insert, index, false)
	return ok
end

local function check_parameters (plugin_proc, values, what)
	local insert = plugin_proc:to_insert ()
	local plugin = insert:plugin (0)
	host.check (plugin:parameter_count () == #expected,
		string.format ("%s: the host sees %d parameters (expected %d)", what, plugin:parameter_count (), #expected))
	local names_ok, values_ok = true, true
	for i, p in ipairs (expected) do
		local label = plugin:parameter_label (i - 1)
		if label ~= p.id then
			print (string.format ("  parameter %d is called '%s', expected '%s'", i - 1, label, p.id))
			names_ok = false
		end
		local want = values[i - 1] or p.default
		local got = parameter_value (insert, i - 1)
		if not near (got, want) then
			print (string.format ("  parameter %d (%s) is %.6f, expected %.6f", i - 1, p.id, got, want))
			values_ok = false
		end
	end
	host.check (names_ok, what .. ": parameter ids in host order")
	host.check (values_ok, what .. ": parameter values")
end

local function check_track (track, what)
	local procs = host.processors (track)
	host.check (procs.plugin ~= nil, what .. ": the plug-in is loaded on the MIDI track (" .. table.concat (procs.order, ", ") .. ")")
	host.check (#procs.order == 3 and procs.order[1] == "Tidewell Test Notes" and procs.order[3] == "Tidewell Test Capture",
		what .. ": note source before the plug-in, capture after it")
	return procs
end

-- Rolls for a while and checks what came out of the plug-in meanwhile.
local function check_playing (procs, seconds, what)
	local _, before = host.captured_events (procs.capture)
	local moved = host.roll (seconds)
	host.check (moved > 0, string.format ("%s: the transport rolled %d samples", what, moved))
	local events = host.captured_events (procs.capture, before)
	local ccs = host.control_changes (events)
	local cc1 = ccs["1:1"]
	local count = cc1 and #cc1.values or 0
	local distinct, seen = 0, {}
	for _, v in ipairs (cc1 and cc1.values or {}) do
		if not seen[v] then seen[v] = true; distinct = distinct + 1 end
	end
	host.check (count >= 8, string.format ("%s: SEQ1 sent %d control changes on controller 1, channel 1", what, count))
	host.check (distinct >= 3, string.format ("%s: with %d different values", what, distinct))
	return ccs
end

host.start_engine ()
if not create_session (session_dir, session_name, 48000) then host.fail ("could not create a session") end

local info = host.find_plugin_info (module_path)
host.check (info ~= nil, "the host indexed " .. module_path)
host.check (info.name == "Tidewell" and info.creator == "Korvale",
	string.format ("identity: '%s' by '%s'", info.name, info.creator))
host.check (info.unique_id == tostring (0x54573031), "VST unique id TW01 (" .. info.unique_id .. ")")
host.check (info:is_instrument (), "the host takes it for an instrument")
-- VST 2 carries the channels of all buses: the stereo input, and the main
-- output with SEQ1 to SEQ4 Output, stereo each.
local ins, outs = info.n_inputs, info.n_outputs
host.check (ins:n_audio () == 2 and outs:n_audio () == 10 and ins:n_midi () == 1 and outs:n_midi () == 1,
	string.format ("buses: %d audio in, %d audio out, MIDI %d in and %d out",
		ins:n_audio (), outs:n_audio (), ins:n_midi (), outs:n_midi ()))

local track = host.build_track (info, true)
local procs = check_track (track, "new session")
check_parameters (procs.plugin, {}, "defaults")

-- Stopped: notes pass through, no control change goes out.
host.sleep (1.0)
local stopped = host.captured_events (procs.capture)
local on, off = host.count_notes (stopped, 60)
host.check (on >= 1 and off >= 1, string.format ("stopped: incoming notes pass through (%d on, %d off)", on, off))
host.check (next (host.control_changes (stopped)) == nil, "stopped: no control change is sent")

local ccs = check_playing (procs, 4.0, "rolling")
for key, entry in pairs (ccs) do
	host.check (key == "1:1", string.format ("rolling: only SEQ1 sends (controller %d, channel %d)", entry.controller, entry.channel))
end

local all = host.captured_events (procs.capture)
local received_on, received_off = host.count_notes (all, 60)
local sent_on, sent_off = host.notes_sent (procs.notes)
-- One note may still be on its way when the counts are read; the host adds
-- note-offs of its own when the transport stops.
host.check (received_on >= 8 and sent_on - received_on <= 1 and sent_off - received_off <= 1,
	string.format ("notes pass through: %d of %d note-ons, %d note-offs for %d sent", received_on, sent_on, received_off, sent_off))

-- A changed parameter survives saving and reloading the session.
local changed = {}
for _, c in ipairs (changes) do
	ARDOUR.LuaAPI.set_plugin_insert_param (procs.plugin:to_insert (), c.index, c.value)
	changed[c.index] = c.value
end
host.sleep (0.2)
check_parameters (procs.plugin, changed, "changed")
Session:save_state ("", false, false, false)
close_session ()

if not load_session (session_dir, session_name) then host.fail ("could not reload the session") end
local reloaded = Session:route_by_name (host.track_name)
host.check (not reloaded:isnil (), "the track is back after reloading")
local procs2 = check_track (reloaded:to_track (), "reloaded")
check_parameters (procs2.plugin, changed, "reloaded")
check_playing (procs2, 1.5, "reloaded, rolling")
close_session ()
print ("PASS")
