-- Shared by the host tests and the play script: starts the dummy engine, puts
-- Tidewell on a MIDI track (after a note source, if asked, and before a MIDI
-- capture), rolls the transport and reads back what the plug-in sent.
local M = {}

M.track_name = "Tidewell"

function M.fail (message)
	print ("FAIL: " .. message)
	os.exit (1)
end

function M.check (condition, message)
	if not condition then M.fail (message) end
	print ("ok: " .. message)
end

-- Debian hides the dummy backend; it runs without a sound card, in real time.
function M.start_engine ()
	ARDOUR.config ():set_hide_dummy_backend (false)
	AudioEngine:set_backend ("None (Dummy)", "", "")
	if AudioEngine:current_backend_name () ~= "Dummy" then
		M.fail ("the dummy audio backend is not available")
	end
end

-- The plug-in as the host indexed it: only plug-ins already in the scan cache
-- are listed, keyed by the module's absolute path.
function M.find_plugin_info (module_path)
	for info in ARDOUR.LuaAPI.list_plugins ():iter () do
		if info.type == ARDOUR.PluginType.LXVST and info.path == module_path then
			return info
		end
	end
	return nil
end

function M.sleep (seconds)
	ARDOUR.LuaAPI.usleep (math.floor (seconds * 1000000))
end

-- A MIDI track with the plug-in as its instrument and a capture after it;
-- with_notes adds a note source before it. Returns the track.
function M.build_track (info, with_notes)
	local tracks = Session:new_midi_track (
		ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
		ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
		true, info, nil, nil, 1, M.track_name,
		ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	local track = tracks:front ()
	if not track or track:isnil () then M.fail ("could not create a MIDI track") end

	local capture = ARDOUR.LuaAPI.new_luaproc (Session, "Tidewell Test Capture")
	if capture:isnil () then M.fail ("the capture helper is not installed") end
	track:add_processor_by_index (capture, 1, nil, true)
	if with_notes then
		local notes = ARDOUR.LuaAPI.new_luaproc (Session, "Tidewell Test Notes")
		if notes:isnil () then M.fail ("the note source helper is not installed") end
		track:add_processor_by_index (notes, 0, nil, true)
	end
	return track
end

-- The track's processors by role, found by name so that their order can be
-- checked as well.
function M.processors (track)
	local found, order = {}, {}
	local i = 0
	while true do
		local proc = track:nth_plugin (i)
		if proc:isnil () then break end
		order[#order + 1] = proc:name ()
		if proc:name () == "Tidewell Test Notes" then found.notes = proc
		elseif proc:name () == "Tidewell Test Capture" then found.capture = proc
		elseif proc:name () == "Tidewell" then found.plugin = proc end
		i = i + 1
	end
	found.order = order
	return found
end

local function shmem (proc)
	return proc:to_insert ():plugin (0):to_luaproc ():shmem ()
end

-- Events the capture recorded, from the given index on (0 for all): a list
-- of { status, data1, data2 }, and the number recorded so far.
function M.captured_events (capture, first)
	local shm = shmem (capture)
	local count = shm:atomic_get_int (0)
	local store = shm:to_int (1):array ()
	local events = {}
	for n = first or 0, count - 1 do
		local base = n * 3
		events[#events + 1] = { store[base + 1], store[base + 2], store[base + 3] }
	end
	return events, count
end

function M.notes_sent (notes)
	local shm = shmem (notes)
	return shm:atomic_get_int (0), shm:atomic_get_int (1)
end

-- Rolls the transport from the session start for the given time and stops it.
-- Returns the number of samples the transport moved.
function M.roll (seconds)
	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
	M.sleep (0.2)
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	local waited = 0
	while not Session:transport_rolling () and waited < 5 do
		M.sleep (0.05); waited = waited + 0.05
	end
	if not Session:transport_rolling () then M.fail ("the transport does not roll") end
	M.sleep (seconds)
	local moved = Session:transport_sample ()
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	waited = 0
	while Session:transport_rolling () and waited < 5 do
		M.sleep (0.05); waited = waited + 0.05
	end
	M.sleep (0.2)
	return moved
end

-- Control changes per (channel, controller): count and the values in order.
function M.control_changes (events)
	local byController = {}
	for _, e in ipairs (events) do
		if e[1] >= 0xB0 and e[1] <= 0xBF then
			local key = string.format ("%d:%d", (e[1] & 0x0F) + 1, e[2])
			local entry = byController[key]
			if not entry then
				entry = { channel = (e[1] & 0x0F) + 1, controller = e[2], values = {} }
				byController[key] = entry
			end
			entry.values[#entry.values + 1] = e[3]
		end
	end
	return byController
end

-- A new session in session_dir with one track holding the plug-in; checks
-- that the host lists and loads it. Returns the plug-in's info and the
-- track's processors.
function M.open_new_session (module_path, session_dir, session_name, with_notes)
	M.start_engine ()
	if not create_session (session_dir, session_name, 48000) then M.fail ("could not create a session") end
	local info = M.find_plugin_info (module_path)
	M.check (info ~= nil, "the host lists " .. module_path)
	local procs = M.processors (M.build_track (info, with_notes))
	M.check (procs.plugin ~= nil, "the plug-in is loaded on the MIDI track (" .. table.concat (procs.order, ", ") .. ")")
	return info, procs
end

-- Saves the session, closes it, opens it again and returns the track's
-- processors.
function M.save_and_reload (session_dir, session_name)
	Session:save_state ("", false, false, false)
	close_session ()
	if not load_session (session_dir, session_name) then M.fail ("could not reload the session") end
	local route = Session:route_by_name (M.track_name)
	if route:isnil () then M.fail ("the track is gone after reloading") end
	local procs = M.processors (route:to_track ())
	M.check (procs.plugin ~= nil, "reloaded: the plug-in is back on the track (" .. table.concat (procs.order, ", ") .. ")")
	return procs
end

-- Rolls for a while; returns the samples rolled and the control changes the
-- capture saw meanwhile.
function M.control_changes_while_rolling (capture, seconds)
	local _, before = M.captured_events (capture)
	local moved = M.roll (seconds)
	return moved, M.control_changes (M.captured_events (capture, before))
end

function M.count_notes (events, note)
	local on, off = 0, 0
	for _, e in ipairs (events) do
		local kind = e[1] & 0xF0
		if e[2] == note then
			if kind == 0x90 and e[3] > 0 then on = on + 1
			elseif kind == 0x80 or (kind == 0x90 and e[3] == 0) then off = off + 1 end
		end
	end
	return on, off
end

return M
