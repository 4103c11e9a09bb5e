-- Host test, the session: Tidewell in a real host (Ardour's headless session
-- tool on the dummy backend) is listed with its identity, shows its 74
-- parameters in host order with their defaults, passes incoming notes through,
-- sends nothing while the transport is stopped and keeps changed parameters
-- across saving and reloading the session.
-- Arguments: the plug-in module's absolute path, a session folder that does
-- not exist yet.
local host = dofile (os.getenv ("TIDEWELL_HOST_SCRIPTS") .. "/host_common.lua")
local module_path, session_dir = arg[1], arg[2]
local session_name = "tidewell_session"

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

-- Changed before saving: host index and new normalised value of SEQ1:Swing,
-- SEQ2:NumSteps (not automatable) and SEQ3:Active.
local changes = { [5] = 0.75, [18 + 7] = 1.0, [36 + 12] = 1.0 }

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
		local got = ARDOUR.LuaAPI.get_plugin_insert_param (insert, i - 1, false)
		if math.abs (got - want) > 1e-4 then
			print (string.format ("  parameter %d (%s) is %.6f, expected %.6f", i - 1, p.id, got, want))
			values_ok = false
		end
	end
	host.check (names_ok, what .. ": parameter ids in host order")
	host.check (values_ok, what .. ": parameter values")
end

local function check_order (procs, what)
	local order = procs.order
	host.check (#order == 3 and order[1] == "Tidewell Test Notes" and order[3] == "Tidewell Test Capture",
		what .. ": note source before the plug-in, capture after it")
end

local function note_ons (procs)
	local on = host.count_notes (host.captured_events (procs.capture), 60)
	return on
end

local info, procs = host.open_new_session (module_path, session_dir, session_name, true)
check_order (procs, "new session")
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
check_parameters (procs.plugin, {}, "defaults")

-- Stopped: notes pass through, no control change goes out.
host.sleep (1.0)
local stopped = host.captured_events (procs.capture)
local on, off = host.count_notes (stopped, 60)
host.check (on >= 1 and off >= 1, string.format ("stopped: incoming notes pass through (%d on, %d off)", on, off))
host.check (next (host.control_changes (stopped)) == nil, "stopped: no control change is sent")

-- Rolling: every note still passes through. One note may be on its way when
-- the counts are read; the host adds note-offs of its own when it stops.
local moved = host.roll (3.0)
host.check (moved > 0, string.format ("rolling: the transport rolled %d samples", moved))
local received_on, received_off = host.count_notes (host.captured_events (procs.capture), 60)
local sent_on, sent_off = host.notes_sent (procs.notes)
host.check (received_on >= 6 and sent_on - received_on <= 1 and sent_off - received_off <= 1,
	string.format ("notes pass through: %d of %d note-ons, %d note-offs for %d sent", received_on, sent_on, received_off, sent_off))

-- Changed parameters survive saving and reloading the session.
for index, value in pairs (changes) do
	ARDOUR.LuaAPI.set_plugin_insert_param (procs.plugin:to_insert (), index, value)
end
host.sleep (0.2)
check_parameters (procs.plugin, changes, "changed")

local reloaded = host.save_and_reload (session_dir, session_name)
check_order (reloaded, "reloaded")
check_parameters (reloaded.plugin, changes, "reloaded")
local before = note_ons (reloaded)
host.sleep (1.0)
host.check (note_ons (reloaded) > before, "reloaded: incoming notes pass through")
close_session ()
print ("PASS")
