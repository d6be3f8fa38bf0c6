-- Every text, jsonb and array column a client can write is bounded, and so is
-- every text and jsonb argument of every function a client may call: an
-- editor of a shared item could write megabytes into a start time, a unit
-- or an author's address, and every device that shares the item would read
-- and draw them.
--
-- One shape for every bound, so that the program's own field caps can be
-- checked against the catalogue: a column's bound is the check constraint
-- named "<table>_<column>_length", an argument's the check named
-- "<domain>_length" of its domain; the figure is the number after the
-- check's first "<=": characters of a text (char_length), bytes of a jsonb's
-- text (octet_length), elements of an array (cardinality). A text over its
-- bound is refused with 22001 and named; a jsonb or an array with 23514.
--
-- The figures: titles and names 1,000 characters and long texts 100,000, as
-- before; short codes, statuses, units, weekdays and times 64; addresses and
-- paths 2,048; lists kept as one text (block times, attendee names, colour
-- lists) 10,000; every other text 500. A jsonb is at most 10,000 bytes (a
-- list of unavailable-block changes 1,000,000), the weekday array 7.
--
-- Rows already longer than their bound are cut to it (at a character,
-- since left() counts characters) and counted in a warning of the
-- migration, and then every bound holds for every row: a stored title over
-- its limit would otherwise refuse any later change of the row, whatever
-- the change.

-- Cuts the rows of `tbl` whose `col` is over `size` to the bound, says how
-- many, and adds the column's bound (unless it has one) and validates it. A
-- jsonb over its bound cannot be cut and stay JSON: it is emptied.
CREATE FUNCTION private.bound_column(tbl regclass, col name, size integer) RETURNS void
    LANGUAGE plpgsql
    SET search_path = ''
AS $$
DECLARE
    kind constant text := (SELECT CASE WHEN t.typcategory = 'A' THEN 'array' ELSE t.typname::text END
                           FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
                           WHERE a.attrelid = tbl AND a.attname = col AND NOT a.attisdropped);
    table_name constant text := (SELECT relname FROM pg_class WHERE oid = tbl);
    bound constant text := table_name || '_' || col || '_length';
    measure text;
    cut text;
    refusal text := '';
    over integer;
BEGIN
    IF octet_length(bound) > 63 THEN
        RAISE EXCEPTION 'The bound of %.% needs a name longer than PostgreSQL keeps', table_name, col;
    END IF;
    CASE kind
    WHEN 'text' THEN
        measure := format('char_length(%I)', col);
        cut := format('left(%I, %s)', col, size);
        refusal := format(' OR private.refuse_long_text(%L, %s)', table_name || '.' || col, size);
    WHEN 'jsonb' THEN
        measure := format('octet_length(%I::text)', col);
        cut := format('CASE jsonb_typeof(%I) WHEN ''array'' THEN ''[]''::jsonb ELSE ''{}''::jsonb END', col);
    WHEN 'array' THEN
        measure := format('cardinality(%I)', col);
        cut := format('%I[1:%s]', col, size);
    ELSE
        RAISE EXCEPTION '%.% is a %, which takes no length bound', table_name, col, kind;
    END CASE;

    EXECUTE format('UPDATE %s SET %I = %s WHERE %s > %s', tbl, col, cut, measure, size);
    GET DIAGNOSTICS over = ROW_COUNT;
    IF over > 0 THEN
        RAISE WARNING '%.%: % rows cut to the bound of %', table_name, col, over, size;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_constraint WHERE conrelid = tbl AND conname = bound) THEN
        EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I CHECK (%I IS NULL OR %s <= %s%s) NOT VALID',
                       tbl, bound, col, measure, size, refusal);
    END IF;
    EXECUTE format('ALTER TABLE %s VALIDATE CONSTRAINT %I', tbl, bound);
END
$$;

REVOKE ALL ON FUNCTION private.bound_column(regclass, name, integer) FROM PUBLIC;

-- The bounds set before keep their figures; their rows are cut and checked.
DO $$
DECLARE
    bounded record;
BEGIN
    FOR bounded IN
        SELECT k.conrelid, a.attname, substring(pg_get_constraintdef(k.oid) FROM '<= ([0-9]+)')::integer AS size
        FROM pg_constraint k
        JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
        WHERE k.contype = 'c' AND NOT k.convalidated AND k.conname LIKE '%\_length'
          AND k.connamespace = 'public'::regnamespace
        ORDER BY k.conrelid::regclass::text, a.attname
    LOOP
        PERFORM private.bound_column(bounded.conrelid, bounded.attname, bounded.size);
    END LOOP;
END
$$;

-- Every other column of a table a client may write, by what it holds.
DO $$
DECLARE
    unbounded record;
BEGIN
    FOR unbounded IN
        SELECT c.oid AS tbl, a.attname,
            CASE
            WHEN t.typcategory = 'A' THEN coalesce(l.size, 0)
            WHEN t.typname = 'jsonb' THEN 10000
            ELSE coalesce(l.size, 500)
            END AS size
        FROM pg_class c
        JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
        JOIN pg_type t ON t.oid = a.atttypid
        LEFT JOIN (VALUES
            ('status', 64), ('role', 64), ('rsvp_status', 64), ('lifecycle_status', 64),
            ('moderation_status', 64), ('type', 64), ('item_type', 64), ('habit_type', 64), ('entity_type', 64),
            ('partner_role', 64), ('time_of_day_type', 64), ('repeats_day_type', 64), ('repeats_end_type', 64),
            ('repeats_mode', 64), ('repeats_per', 64), ('repeats_ordinal', 64), ('repeats_weekdays', 64),
            ('repeats_months', 64), ('target_duration_unit', 64), ('target_duration_per', 64),
            ('target_duration_custom_unit', 64), ('target_unit', 64), ('target_per', 64),
            ('target_custom_unit', 64), ('increment_unit', 64), ('increment_per', 64), ('duration_unit', 64),
            ('custom_start_time', 64), ('custom_end_time', 64), ('start_time', 64), ('end_time', 64),
            ('time_of_day', 64), ('last_increment_date', 64), ('timing', 64), ('auto_reschedule_strategy', 64),
            ('window_layout', 64), ('position', 64), ('theme', 64), ('default_calendar_view', 64),
            ('default_chart_time_range', 64), ('default_chart_type', 64), ('default_dashboard', 64),
            ('color_hex', 64), ('pomodoro_toast_bg_color', 64), ('pomodoro_toast_text_color', 64),
            ('pomodoro_toast_position', 64), ('pomodoro_toast_size', 64), ('pomodoro_toast_text_size', 64),
            ('file_extension', 64),
            ('app_name', 1000), ('shortcut_name', 1000),
            ('app_path', 2048), ('file_path', 2048), ('thumbnail_path', 2048), ('profile_picture_url', 2048),
            ('author_profile_picture_url', 2048), ('sidebar_background_image_url', 2048),
            ('detail_pane_background_image_url', 2048), ('calendar_left_panel_background_image_url', 2048),
            ('calendar_right_panel_background_image_url', 2048),
            ('block_times', 10000), ('attendees', 10000), ('sidebar_background_colors', 10000),
            ('detail_pane_background_colors', 10000), ('calendar_left_panel_background_colors', 10000),
            ('calendar_right_panel_background_colors', 10000),
            ('paused_reason', 100000),
            ('days', 7)
        ) AS l(column_name, size) ON l.column_name = a.attname
        WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
          AND (t.typname IN ('text', 'jsonb') OR t.typcategory = 'A')
          AND (has_column_privilege('authenticated', c.oid, a.attnum, 'INSERT, UPDATE')
               OR has_column_privilege('anon', c.oid, a.attnum, 'INSERT, UPDATE'))
          AND NOT EXISTS (SELECT FROM pg_constraint k
                          WHERE k.conrelid = c.oid AND k.conname = c.relname || '_' || a.attname || '_length')
        ORDER BY c.relname, a.attname
    LOOP
        IF unbounded.size = 0 THEN
            RAISE EXCEPTION 'The array %.% has no bound of its own', unbounded.tbl::regclass, unbounded.attname;
        END IF;
        PERFORM private.bound_column(unbounded.tbl, unbounded.attname, unbounded.size);
    END LOOP;
END
$$;

-- What a sign-up names the new account with ("data") is written through the
-- gateway by anyone who holds the public key.
SELECT private.bound_column('auth.users', 'raw_user_meta_data', 10000);

-- The arguments' bounds, one domain for each figure.
CREATE DOMAIN private.code_text AS text
    CONSTRAINT code_text_length CHECK (VALUE IS NULL OR char_length(VALUE) <= 64
        OR private.refuse_long_text('a code', 64));
CREATE DOMAIN private.plain_text AS text
    CONSTRAINT plain_text_length CHECK (VALUE IS NULL OR char_length(VALUE) <= 500
        OR private.refuse_long_text('a text', 500));
CREATE DOMAIN private.title_text AS text
    CONSTRAINT title_text_length CHECK (VALUE IS NULL OR char_length(VALUE) <= 1000
        OR private.refuse_long_text('a name', 1000));
CREATE DOMAIN private.long_text AS text
    CONSTRAINT long_text_length CHECK (VALUE IS NULL OR char_length(VALUE) <= 100000
        OR private.refuse_long_text('a long text', 100000));
CREATE DOMAIN private.payload_json AS jsonb
    CONSTRAINT payload_json_length CHECK (VALUE IS NULL OR octet_length(VALUE::text) <= 10000);
CREATE DOMAIN private.change_list_json AS jsonb
    CONSTRAINT change_list_json_length CHECK (VALUE IS NULL OR octet_length(VALUE::text) <= 1000000);

-- Each function a client may call takes its texts and documents as those
-- domains: it is made again from its own definition with only the types of
-- those arguments changed, and keeps its grants.
DO $$
DECLARE
    callable record;
    argument record;
    arguments text[];
    types text[];
    definition text;
    header text;
    bounded_type text;
    grantee record;
BEGIN
    FOR callable IN
        SELECT p.oid, p.proname, p.proacl, p.proowner
        FROM pg_proc p
        WHERE p.pronamespace = 'public'::regnamespace AND p.prokind = 'f'
          AND (has_function_privilege('authenticated', p.oid, 'EXECUTE')
               OR has_function_privilege('anon', p.oid, 'EXECUTE'))
          AND p.proargtypes::oid[] && ARRAY['text'::regtype, 'jsonb'::regtype, 'json'::regtype]::oid[]
        ORDER BY p.oid::regprocedure::text
    LOOP
        IF EXISTS (SELECT FROM pg_proc p WHERE p.oid = callable.oid AND 'json'::regtype = ANY (p.proargtypes::oid[])) THEN
            RAISE EXCEPTION '% takes a json argument, which this migration does not bound', callable.oid::regprocedure;
        END IF;
        arguments := '{}';
        types := '{}';
        FOR argument IN
            -- A function that returns a table lists its columns among its
            -- arguments, after the ones it takes.
            SELECT a.name, a.type, a.position::integer AS position
            FROM pg_proc p
            CROSS JOIN LATERAL unnest(p.proargnames, coalesce(p.proallargtypes, p.proargtypes::oid[]),
                                      coalesce(p.proargmodes, array_fill('i'::"char", ARRAY[p.pronargs])))
                WITH ORDINALITY AS a(name, type, mode, position)
            WHERE p.oid = callable.oid AND a.mode IN ('i', 'b', 'v')
            ORDER BY a.position
        LOOP
            bounded_type := CASE
                WHEN argument.type = 'text'::regtype THEN CASE argument.name
                    WHEN 'p_role' THEN 'private.code_text'
                    WHEN 'p_invited_role' THEN 'private.code_text'
                    WHEN 'p_type' THEN 'private.code_text'
                    WHEN 'p_term' THEN 'private.title_text'
                    WHEN 'p_reason' THEN 'private.long_text'
                    WHEN 'p_reschedule_reason' THEN 'private.long_text'
                    ELSE 'private.plain_text' END
                WHEN argument.type = 'jsonb'::regtype THEN CASE argument.name
                    WHEN 'p_changes' THEN 'private.change_list_json'
                    ELSE 'private.payload_json' END
                ELSE format_type(argument.type, NULL) END;
            types := types || bounded_type;
            arguments := arguments || (quote_ident(argument.name) || ' ' || bounded_type
                || coalesce(' DEFAULT ' || pg_get_function_arg_default(callable.oid, argument.position), ''));
        END LOOP;
        definition := pg_get_functiondef(callable.oid);
        header := 'public.' || quote_ident(callable.proname) || '(' || pg_get_function_arguments(callable.oid) || ')';
        IF position(header IN definition) = 0 THEN
            RAISE EXCEPTION 'The definition of % does not start as expected', callable.oid::regprocedure;
        END IF;
        EXECUTE format('DROP FUNCTION %s', callable.oid::regprocedure);
        EXECUTE replace(definition, header,
                        'public.' || quote_ident(callable.proname) || '(' || array_to_string(arguments, ', ') || ')');
        EXECUTE format('REVOKE ALL ON FUNCTION public.%I(%s) FROM PUBLIC', callable.proname,
                       array_to_string(types, ', '));
        FOR grantee IN
            SELECT g.grantee::regrole AS role FROM aclexplode(callable.proacl) AS g
            WHERE g.privilege_type = 'EXECUTE' AND g.grantee NOT IN (0, callable.proowner)
        LOOP
            EXECUTE format('GRANT EXECUTE ON FUNCTION public.%I(%s) TO %s', callable.proname,
                           array_to_string(types, ', '), grantee.role);
        END LOOP;
    END LOOP;
END
$$;
