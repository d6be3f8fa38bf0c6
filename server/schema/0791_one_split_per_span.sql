-- A span split on two devices is split once: the later split.
--
-- Each part of a split had an id of its own, so a span split in two on one
-- device and in three on another stood as five overlapping blocks. A part's
-- id now comes from its item, the start of the span split and its place in
-- the split (part i of n: a name-based UUID in the item's id as namespace,
-- as split_part_id computes), so the same split made on two devices is one
-- set of rows, and a part where its split left it names the span it was cut
-- from: of two splits of one span, the one changed last stands, the other's
-- parts are stored deleted at its time. Blocks that are no split's parts (one
-- moved to the present, a series' copies) and parts moved since their split
-- are kept as they come; splits of other spans of the item stay.

CREATE FUNCTION private.split_part_id(p_item uuid, p_span_start timestamptz, p_index integer, p_total integer)
    RETURNS uuid
    LANGUAGE sql
    IMMUTABLE
    SET search_path = ''
AS $$
    SELECT encode(set_byte(set_byte(h, 6, (get_byte(h, 6) & 15) | 80), 8, (get_byte(h, 8) & 63) | 128), 'hex')::uuid
    FROM (SELECT substring(extensions.digest(uuid_send(p_item)
                || convert_to(format('split %s %s/%s', (extract(epoch FROM p_span_start) * 1000)::bigint, p_index,
                       p_total), 'UTF8'), 'sha1') FROM 1 FOR 16) AS h) AS hashed
$$;

-- The start of the span a block was cut from, read from where its split
-- left it.
CREATE FUNCTION private.split_span_start(p_start timestamptz, p_end timestamptz, p_index integer)
    RETURNS timestamptz
    LANGUAGE sql
    IMMUTABLE
    SET search_path = ''
AS $$
    SELECT p_start - (p_index - 1) * (p_end - p_start)
$$;

-- Whether the block is a part of a split of the span from `p_span_start`,
-- where its split left it.
CREATE FUNCTION private.is_split_part(b public.time_blocks, p_span_start timestamptz) RETURNS boolean
    LANGUAGE sql
    STABLE
    SET search_path = ''
AS $$
    SELECT private.split_span_start(b.start_date, b.end_date, b.block_index) = p_span_start
        AND b.id = private.split_part_id(b.entity_id, p_span_start, b.block_index, b.total_blocks)
$$;

CREATE FUNCTION private.one_split_per_span() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = ''
AS $$
DECLARE
    latest timestamptz;
    span_start constant timestamptz := private.split_span_start(NEW.start_date, NEW.end_date, NEW.block_index);
BEGIN
    IF NEW.deleted_at IS NOT NULL OR NOT private.is_split_part(NEW, span_start) THEN
        RETURN NEW;
    END IF;
    -- Two uploads of one item's parts are weighed one after the other.
    PERFORM pg_advisory_xact_lock(hashtextextended('time_blocks ' || NEW.entity_id::text, 0));
    SELECT max(b.updated_at) INTO latest
    FROM public.time_blocks b
    WHERE b.user_id = NEW.user_id AND b.entity_id = NEW.entity_id AND b.total_blocks <> NEW.total_blocks
        AND private.is_split_part(b, span_start);
    IF latest > NEW.updated_at THEN
        -- Another split of the span (or its merge) changed later stands.
        NEW.deleted_at := latest;
        NEW.updated_at := latest;
        RETURN NEW;
    END IF;
    UPDATE public.time_blocks b
    SET deleted_at = NEW.updated_at, updated_at = NEW.updated_at
    WHERE b.user_id = NEW.user_id AND b.entity_id = NEW.entity_id AND b.total_blocks <> NEW.total_blocks
        AND b.deleted_at IS NULL AND b.updated_at <= NEW.updated_at AND private.is_split_part(b, span_start);
    RETURN NEW;
END
$$;

REVOKE ALL ON FUNCTION private.one_split_per_span() FROM PUBLIC;

CREATE TRIGGER one_split_per_span BEFORE INSERT OR UPDATE ON public.time_blocks
    FOR EACH ROW EXECUTE FUNCTION private.one_split_per_span();
