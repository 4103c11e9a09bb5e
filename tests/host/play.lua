-- The main job: plays Tidewell with its default state for a few bars in
-- Ardour's headless session tool and prints what each lane sent.
-- Arguments: the plug-in module's absolute path, a session folder that does
-- not exist yet, and the number of bars (default 4).
local host = dofile (os.getenv ("TIDEWELL_HOST_SCRIPTS") .. "/host_common.lua")
local module_path, session_dir = arg[1], arg[2]
local bars = tonumber (arg[3] or "4")
-- A new session's tempo map: 120 beats per minute in 4/4.
local bpm, beats_per_bar = 120, 4

-- The controllers the lanes' MIDI slots start on: lane 1 on 1, the others on 2.
local lane_controllers = { 1, 2, 2, 2 }
local active_index = 12 -- host order of the Active parameter within a lane

local function format_values (values)
	local lines, line = {}, {}
	for i, v in ipairs (values) do
		line[#line + 1] = string.format ("%3d", v)
		if #line == 24 or i == #values then
			lines[#lines + 1] = "      " .. table.concat (line, " ")
			line = {}
		end
	end
	return table.concat (lines, "\n")
end

local function range_of (values)
	local lo, hi = 127, 0
	for _, v in ipairs (values) do lo = math.min (lo, v); hi = math.max (hi, v) end
	return lo, hi
end

local info, procs = host.open_new_session (module_path, session_dir, "tidewell_play", false)

local seconds = bars * beats_per_bar * 60 / bpm
local samples = host.roll (seconds)
local events = host.captured_events (procs.capture)
local ccs = host.control_changes (events)

print (string.format ("%s by %s in Ardour's headless host (dummy backend, %d Hz):", info.name, info.creator, Session:nominal_sample_rate ()))
print (string.format ("%d %s at %d bpm, %d samples played, default state; MIDI channel 1.",
	bars, bars == 1 and "bar" or "bars", bpm, samples))

local insert = procs.plugin:to_insert ()
local reported = {}
for lane = 1, 4 do
	local active = ARDOUR.LuaAPI.get_plugin_insert_param (insert, (lane - 1) * 18 + active_index, false) > 0.5
	local controller = lane_controllers[lane]
	local key = "1:" .. controller
	local entry = ccs[key]
	if not active then
		print (string.format ("SEQ%d: inactive, sent nothing", lane))
	elseif not entry then
		print (string.format ("SEQ%d: active, controller %d: sent nothing", lane, controller))
	else
		reported[key] = true
		local lo, hi = range_of (entry.values)
		print (string.format ("SEQ%d: active, controller %d: %d messages, values %d..%d:", lane, controller, #entry.values, lo, hi))
		print (format_values (entry.values))
	end
end
for key, entry in pairs (ccs) do
	if not reported[key] then
		print (string.format ("other: controller %d on channel %d: %d messages", entry.controller, entry.channel, #entry.values))
	end
end
if next (ccs) == nil then
	print ("No MIDI from the plug-in reached the host.")
end
close_session ()
print ("DONE")
