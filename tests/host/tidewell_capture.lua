ardour {
	["type"]    = "dsp",
	name        = "Tidewell Test Capture",
	category    = "Utility",
	license     = "GPLv2",
	author      = "Tidewell",
	description = [[Test helper: passes everything through and records the MIDI events it sees.]]
}

-- Shared memory, as ints: [0] the number of events recorded, then three ints
-- per event from [1] on: status, data 1, data 2 (-1 where the event is
-- shorter). The session scripts read it.
local capacity = 16384
local fields = 3

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
	self:shmem ():allocate (1 + capacity * fields)
	self:shmem ():clear ()
end

function dsp_configure (ins, outs)
	n_out = outs
end

function dsp_runmap (bufs, in_map, out_map, n_samples, offset)
	ARDOUR.DSP.process_map (bufs, n_out, in_map, out_map, n_samples, offset)

	local shm = self:shmem ()
	local ib = in_map:get (ARDOUR.DataType ("midi"), 0)
	if ib == ARDOUR.ChanMapping.Invalid then return end

	local count = shm:atomic_get_int (0)
	local store = shm:to_int (1):array ()
	for _, e in ipairs (bufs:get_midi (ib):table ()) do
		if count >= capacity then break end
		local bytes = e:buffer ():array ()
		local base = count * fields
		store[base + 1] = bytes[1]
		store[base + 2] = e:size () > 1 and bytes[2] or -1
		store[base + 3] = e:size () > 2 and bytes[3] or -1
		count = count + 1
	end
	shm:atomic_set_int (0, count)
end
